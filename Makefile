# make run   - install what is missing, build, start the game
# make test  - install what is missing, build, run every test (ctest, then every test program
#              whole under AddressSanitizer + UndefinedBehaviorSanitizer in build-asan, then fuzz)
# make bench - build and run the benchmarks (figures in build/bench/results.json)
# make web   - install what is missing, build the browser build into build-web/site
# make web-bench - the browser build's figures, added to build/bench/results.json
# make web-run - serve build-web/site on 127.0.0.1 (WEB_PORT, default 8765)
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
WEB_BUILD ?= build-web
WEB_PORT ?= 8765
# Debian's emcc finds its JavaScript packages there.
export NODE_PATH = /usr/share/nodejs

.PHONY: deps configure build run test bench fuzz clean web web-deps web-run web-test web-bench

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/petnest $(ARGS)

test: build web
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(WEB_BUILD) --output-on-failure -j $(JOBS)
	@JOBS=$(JOBS) ASAN_CMAKE_FLAGS="$(CMAKE_FLAGS)" tools/run-sanitized-tests.sh
	@JOBS=$(JOBS) tools/run-fuzz.sh

bench: build
	@cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@rm -f $(BUILD)/bench/results.json
	@for b in $(BUILD)/bench/*_bench; do \
	  [ -x "$$b" ] || continue; \
	  PETNEST_BENCH_RESULTS=$(BUILD)/bench/results.json "$$b" || exit 1; \
	done
	@echo "figures: $(BUILD)/bench/results.json"

# The browser build's figures (web.fps, web.first_frame_s, web.download_mb) in the same file.
web-bench: web
	@SITE=$(WEB_BUILD)/site PETNEST_BENCH_RESULTS=$(BUILD)/bench/results.json node tests/web/bench.js

# The browser build takes the packed bundles from the native build. Its compiler (clang 14 of
# Debian's emscripten) warns where the native compilers do not; those warnings stay warnings.
web-deps:
	@JOBS=$(JOBS) tools/install-web-deps.sh >$(BUILD)/web-prefix.txt

web: build web-deps
	@emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPETNEST_WERROR=OFF \
	  -DPETNEST_WEB_PREFIX=$$(tail -1 $(BUILD)/web-prefix.txt) \
	  -DPETNEST_NATIVE_BUILD=$(abspath $(BUILD)) >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "site: $(WEB_BUILD)/site"

web-run: web
	@echo "Pet Nest in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops)"
	@/usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

clean:
	rm -rf $(BUILD) build-fuzz build-asan $(WEB_BUILD)
