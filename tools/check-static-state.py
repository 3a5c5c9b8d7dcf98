#!/usr/bin/env python3
"""Lists mutable state kept outside the game context in the game's own folders.

A game keeps everything it changes in its GameContext, so a second game in the same process
(a test, a restart) starts fresh. This check reads the sources of the given folders and reports
every variable that outlives a call without belonging to an object: static data members,
function-local statics and variables at namespace scope that are not const or constexpr.
Exits 1 when it finds one that is not in ALLOWED below.

usage: check-static-state.py SRC_DIR [FOLDER ...]   (folders default to game minigames ui)
"""
import os
import re
import sys

# "folder/file.cpp:name" -> why it may stay.
ALLOWED = {
    "ui/frame/SceneTool.cpp:sink": "a stateless prompt sink handed to the rules' prompt port",
}

KEYWORDS_NOT_VARIABLES = {
    "using", "typedef", "template", "class", "struct", "enum", "union", "namespace", "extern",
    "friend", "static_assert", "return", "case", "default", "public", "private", "protected",
    "if", "for", "while", "switch", "do", "else", "goto", "break", "continue", "delete", "new",
    "throw", "co_return", "co_yield", "operator",
}


def strip_comments_and_strings(text):
    """Blanks comments, string and character literals, keeping line breaks."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2 : j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (j - i - 1) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def without_template_args(text):
    """Drops <...> groups so that std::function<void(int)> reads as one word."""
    depth, out = 0, []
    for c in text:
        if c == "<":
            depth += 1
        elif c == ">" and depth:
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


def declared_name(declarator):
    """The variable a declaration statement names, or None when it declares no variable."""
    flat = without_template_args(declarator)
    cut = len(flat)
    for mark in "=({[":
        at = flat.find(mark)
        if at >= 0:
            cut = min(cut, at)
    if cut < len(flat) and flat[cut] == "(":
        return None  # a function
    head = flat[:cut].strip()
    words = re.findall(r"[A-Za-z_][\w:]*", head)
    if len(words) < 2:
        return None
    if words[0] in KEYWORDS_NOT_VARIABLES or words[0].startswith("#"):
        return None
    if "const" in words or "constexpr" in words or "consteval" in words:
        return None
    return words[-1].split("::")[-1]


def findings(path, text):
    """(line, name) of every mutable variable with static lifetime in one source."""
    code = strip_comments_and_strings(text)
    # Preprocessor lines are not statements.
    code = re.sub(r"(?m)^[ \t]*#.*$", lambda m: " " * len(m.group(0)), code)
    found = []
    scopes = []  # "namespace", "type" or "code" for each open brace
    start = 0
    for i, c in enumerate(code):
        if c not in ";{}":
            continue
        statement = code[start:i]
        line = code.count("\n", 0, start + len(statement) - len(statement.lstrip())) + 1
        stripped = re.sub(r"\s+", " ", statement).strip()
        stripped = re.sub(r"^((public|private|protected) ?: ?)+", "", stripped)
        at_namespace = all(s == "namespace" for s in scopes)
        in_type_or_code = bool(scopes) and scopes[-1] in ("type", "code")
        words = stripped.split(" ")
        is_static = bool(words) and (words[0] in ("static", "thread_local") or
                                     (len(words) > 1 and words[0] == "inline" and words[1] == "static"))
        if stripped and c in ";{" and not stripped.startswith(("[", "(")):
            name = None
            if is_static and in_type_or_code:
                name = declared_name(re.sub(r"^(inline )?(static|thread_local) ", "", stripped))
            elif at_namespace:
                name = declared_name(re.sub(r"^(inline |static |thread_local )+", "", stripped))
            if name:
                found.append((line, name))
        if c == "{":
            if re.search(r"(^|\s)namespace(\s+[\w:]+)?\s*$", stripped) or stripped.startswith('extern ""'):
                scopes.append("namespace")
            elif re.search(r"(^|\s)(class|struct|union)\s+[\w:]+(\s+final)?(\s*:[^;]*)?$", stripped) or \
                    re.match(r"^(enum|class|struct|union)\b", stripped):
                scopes.append("type")
            else:
                scopes.append("code")
        elif c == "}" and scopes:
            scopes.pop()
        start = i + 1
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    src = sys.argv[1]
    folders = sys.argv[2:] or ["game", "minigames", "ui"]
    bad = 0
    for folder in folders:
        for root, _, files in os.walk(os.path.join(src, folder)):
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, file)
                rel = os.path.relpath(path, src)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for line, name in findings(path, text):
                    key = f"{rel}:{name}"
                    if key in ALLOWED:
                        continue
                    print(f"{rel}:{line}: '{name}' is mutable state outside the game context")
                    bad += 1
    if bad:
        print(f"{bad} variable(s) keep state outside the game context; move them into a part of "
              "the game context (GameContext::part) or into the object that uses them")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
