# make run   - install what is missing, build, start the game
# make test  - install what is missing, build, run every test (ctest, then every test program
#              whole under AddressSanitizer + UndefinedBehaviorSanitizer in build-asan, then fuzz)
# make bench - build and run the benchmarks (figures in build/bench/results.json)
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test bench fuzz clean

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/petnest $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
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

clean:
	rm -rf $(BUILD) build-fuzz build-asan
