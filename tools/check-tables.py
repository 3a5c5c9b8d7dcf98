#!/usr/bin/env python3
"""Checks the configuration tables under assets/config for the rules the game relies on.

Usage: tools/check-tables.py [config-dir]
Prints every problem found and exits with status 1 when there is any.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The table reader: its Read(RowReader&, <Name>Vo&) functions say which fields a row has, their
# types, and which may be left out (those read with a default). The checker takes its field
# lists from there, so it applies the same rules as the game.
READER = os.path.join(HERE, "..", "src", "core", "config", "ConfigManager.cpp")
READ_FUNCTION = re.compile(r"^void Read\(RowReader& r, (\w+)Vo& v\) \{\n(.*?)^\}", re.M | re.S)
READ_FIELD = re.compile(r'r\.(Int|Text)\("(\w+)", v\.\w+(?:, (.+?))?\);')
# gk.json is checked elsewhere.
SKIPPED = {"gk"}


class Field:
    def __init__(self, kind, default=None, required=True):
        self.kind, self.default, self.required = kind, default, required


def parse_default(kind, literal):
    """The default a Read line gives, or raises ValueError when it is no plain literal."""
    if kind is int:
        return int(literal)
    text = json.loads(literal)  # a C string literal without escapes reads as a JSON string
    if not isinstance(text, str):
        raise ValueError(literal)
    return text


def read_schemas(reader_source):
    """Table name -> {field: Field} from the reader's source; raises ValueError on what it cannot read."""
    schemas = {}
    for vo, body in READ_FUNCTION.findall(reader_source):
        name = vo[0].lower() + vo[1:]  # PetVo -> pet, BuildSkinVo -> buildSkin
        fields = {}
        for line in body.splitlines():
            line = re.sub(r"\s*//[^\"]*$", "", line).strip()  # a trailing comment
            if not line:
                continue
            m = READ_FIELD.fullmatch(line)
            if not m:
                raise ValueError(f"Read for {vo}Vo: cannot read the line {line!r}")
            kind = int if m[1] == "Int" else str
            if m[3] is None:
                fields[m[2]] = Field(kind)
                continue
            try:
                fields[m[2]] = Field(kind, parse_default(kind, m[3]), required=False)
            except ValueError:
                raise ValueError(f"Read for {vo}Vo: the default of {m[2]!r} is not a plain literal: {m[3]}")
        schemas[name] = fields
    if not schemas:
        raise ValueError("no Read(RowReader& r, <Name>Vo& v) functions found")
    return {name: fields for name, fields in schemas.items() if name not in SKIPPED}


NEST_COUNT = 35
INT32 = (-2**31, 2**31 - 1)
DECIMAL = re.compile(r"^[0-9]+$")
BIG_UNITS = {"K", "M", "B", "T", "AA", "BB"}


class Checker:
    def __init__(self, folder, schemas):
        self.folder = folder
        self.schemas = schemas
        self.errors = []
        self.tables = {}

    def error(self, table, message):
        self.errors.append(f"{table}.json: {message}")

    def load(self):
        for name, schema in self.schemas.items():
            path = os.path.join(self.folder, name + ".json")
            try:
                with open(path, encoding="utf-8") as f:
                    rows = json.load(f)
            except (OSError, ValueError) as e:
                self.error(name, f"cannot read: {e}")
                continue
            if not isinstance(rows, list):
                self.error(name, "is not a JSON array")
                continue
            good = []
            for i, row in enumerate(rows):
                if self.check_row(name, schema, i, row):
                    # a field left out reads as its default, as in the game
                    good.append({key: row.get(key, field.default) for key, field in schema.items()})
            self.tables[name] = good
            self.check_unique_ids(name, good)

    def check_row(self, name, schema, i, row):
        if not isinstance(row, dict):
            self.error(name, f"row {i} is not an object")
            return False
        ok = True
        missing = sorted(key for key, field in schema.items() if field.required and key not in row)
        if missing:
            self.error(name, f"row {i} lacks {missing} (fields without a default)")
            ok = False
        unknown = sorted(set(row) - set(schema))
        if unknown:
            self.error(name, f"row {i} has {unknown}, which are not fields of this table")
            ok = False
        for key, field in schema.items():
            if key not in row:
                continue
            value = row[key]
            # bool is an int subclass in Python but not an integer in JSON
            if field.kind is int and (type(value) is not int or not INT32[0] <= value <= INT32[1]):
                self.error(name, f"row {i} field {key} must be a 32-bit JSON integer, got {value!r}")
                ok = False
            if field.kind is str and type(value) is not str:
                self.error(name, f"row {i} field {key} must be a JSON string, got {value!r}")
                ok = False
        return ok

    def check_unique_ids(self, name, rows):
        seen = set()
        for row in rows:
            if row["id"] in seen:
                self.error(name, f"id {row['id']} appears twice")
            seen.add(row["id"])

    def rows(self, name):
        return self.tables.get(name, [])

    # --- rules between and within tables ---

    def pet_tiers(self):
        return sorted({p["type"] for p in self.rows("pet")})

    def check_pets(self):
        pets = self.rows("pet")
        tiers = self.pet_tiers()
        if tiers != list(range(1, len(tiers) + 1)):
            self.error("pet", f"quality tiers must run 1..N without gaps, got {tiers}")
        if tiers and tiers[-1] > 4:
            self.error("pet", "quality tiers above 4 have no quality colour")
        by_id = {p["id"]: p for p in pets}
        for starter in (3, 7):
            if starter not in by_id:
                self.error("pet", f"species {starter} (a fixed first-box pet) is missing")
            elif by_id[starter]["type"] != 1:
                self.error("pet", f"species {starter} should be quality 1")
        for p in pets:
            if not 1 <= p["race"] <= 7:
                self.error("pet", f"species {p['id']} has family {p['race']} outside 1-7")
            if not 2 <= p["frame"] <= 4:
                self.error("pet", f"species {p['id']} has {p['frame']} frames, expected 2-4")
            if p["produce"] <= 0:
                self.error("pet", f"species {p['id']} produces nothing")
            for key in ("sname", "img", "weight", "like"):
                if not p[key]:
                    self.error("pet", f"species {p['id']} has an empty {key}")
        # produce rises with the tier: every pet of tier t+1 out-earns every pet of tier t
        for low, high in zip(tiers, tiers[1:]):
            best_low = max(p["produce"] for p in pets if p["type"] == low)
            worst_high = min(p["produce"] for p in pets if p["type"] == high)
            if worst_high <= best_low:
                self.error("pet", f"tier {high} earns no more than tier {low}")

    def check_nests(self):
        nests = self.rows("wo")
        ids = [w["id"] for w in nests]
        if ids != list(range(1, NEST_COUNT + 1)):
            self.error("wo", f"nest ids must be 1..{NEST_COUNT} in board order")
        species = len(self.rows("pet"))
        if nests:
            top = max(w["type"] for w in nests)
            if species < 4 * top - 4:
                self.error("wo", f"highest nest tier {top} needs {4 * top - 4} species, only {species} exist")
        if species < NEST_COUNT:
            self.error("pet", f"{species} species cannot fill {NEST_COUNT} nests (one of each species per board)")
        last_type, last_gold = 0, -1
        for w in nests:
            if w["type"] < last_type:
                self.error("wo", f"nest {w['id']} tier falls along the board")
            last_type = w["type"]
            if w["cost"] < 0:
                self.error("wo", f"nest {w['id']} has a negative price")
            if w["rate"] not in (1, 2):
                self.error("wo", f"nest {w['id']} has rate {w['rate']}, expected 1 or 2")
            if w["unlock"] == 1:
                if w["cost"] < last_gold:
                    self.error("wo", f"nest {w['id']} gold price falls along the board")
                last_gold = w["cost"]
        for starter in nests[:2]:
            if starter["type"] != 1:
                self.error("wo", f"starter nest {starter['id']} must need no species (tier 1)")

    def check_gifts(self):
        gifts = self.rows("gift")
        tiers = set(self.pet_tiers())
        for g in gifts:
            if g["id"] != g["type"]:
                self.error("gift", f"gift {g['id']} has type {g['type']}; id must equal type")
            if g["type"] not in tiers:
                self.error("gift", f"gift type {g['type']} has no pets of that quality")
            if g["time"] <= 0 or g["gl"] <= 0:
                self.error("gift", f"gift {g['id']} needs a positive time and weight")
        if not any(g["type"] == 1 for g in gifts):
            self.error("gift", "gift type 1 (the starter boxes) is missing")
        if gifts and any(g["gl"] > gifts[0]["gl"] for g in gifts):
            self.error("gift", "the first row should be the most common gift")

    def check_skills(self):
        skills = self.rows("skill")
        tiers = len(self.pet_tiers())
        types = {s["type"] for s in skills}
        if types != {1, 2, 3, 4, 5}:
            self.error("skill", f"skill types must be 1-5, got {sorted(types)}")
        for s in skills:
            pairs = s["buff"].split("#")
            if len(pairs) != tiers:
                self.error("skill", f"skill {s['id']} has {len(pairs)} value pairs for {tiers} pet tiers")
            last = (0, 0)
            for pair in pairs:
                parts = pair.split("_")
                if len(parts) != 2 or not all(DECIMAL.match(x) for x in parts):
                    self.error("skill", f"skill {s['id']} value pair {pair!r} is not low_high")
                    break
                low, high = int(parts[0]), int(parts[1])
                if low > high or low < last[0] or high < last[1]:
                    self.error("skill", f"skill {s['id']} value pairs must rise with the tier")
                last = (low, high)
            if s["gl"] <= 0:
                self.error("skill", f"skill {s['id']} is never drawn")

    def check_build_skins(self):
        skins = self.rows("buildSkin")
        for t in range(1, 9):
            defaults = [s for s in skins if s["type"] == t and s["num"] == 0 and s["buff"] == 0]
            if len(defaults) != 1:
                self.error("buildSkin", f"building type {t} has {len(defaults)} default skins, expected 1")
        for s in skins:
            if not 1 <= s["type"] <= 8:
                self.error("buildSkin", f"skin {s['id']} has type {s['type']} outside 1-8")
            if s["num"] == 0:
                if s["buff"] != 0 or s["weight"] != 0:
                    self.error("buildSkin", f"default skin {s['id']} must have buff 0 and weight 0")
            elif not 1 <= s["num"] <= 100:
                self.error("buildSkin", f"skin {s['id']} needs {s['num']} fragments; a whole-skin grant gives 100")
        by_id = {s["id"]: s for s in skins}
        if 1015 not in by_id or by_id[1015]["num"] == 0:
            self.error("buildSkin", "skin 1015 (a fixed wheel reward) must exist and be collectable")

    def check_fish(self):
        fish = self.rows("fish")
        for f in fish:
            if not 0 <= f["type"] <= 4:
                self.error("fish", f"fish {f['id']} has quality {f['type']} outside 0-4")
        # the fishing game lands qualities 1-4 and picks a fish of that quality
        for q in range(1, 5):
            if not any(f["type"] == q for f in fish):
                self.error("fish", f"no fish of quality {q}")

    def check_achievements(self):
        rows = self.rows("chengjiu")
        types = {c["type"] for c in rows}
        if types != set(range(1, 12)):
            self.error("chengjiu", f"achievement types must be 1-11, got {sorted(types)}")
        for c in rows:
            if not DECIMAL.match(c["param"]) or int(c["param"]) <= 0:
                self.error("chengjiu", f"achievement {c['id']} step {c['param']!r} is not a positive decimal")
            if "{1}" not in c["desc"]:
                self.error("chengjiu", f"achievement {c['id']} description lacks {{1}}")
            if c["maxlv"] < 1 or not c["chengjiu"]:
                self.error("chengjiu", f"achievement {c['id']} needs a level cap and a finished text")

    def check_online(self):
        for z in self.rows("zaixian"):
            if z["type"] not in (1, 2, 3):
                self.error("zaixian", f"online reward {z['id']} has type {z['type']} outside 1-3")
            if z["time"] <= 0 or z["num"] <= 0:
                self.error("zaixian", f"online reward {z['id']} needs positive minutes and amount")

    def check_sign_in(self):
        days = self.rows("day7")
        if sorted(d["id"] for d in days) != list(range(1, 8)):
            self.error("day7", "sign-in days must be 1-7")
        gift_types = {g["type"] for g in self.rows("gift")}
        skins = {s["id"]: s for s in self.rows("buildSkin")}
        for d in days:
            if d["type"] not in (2, 3, 4, 6):
                self.error("day7", f"day {d['id']} has type {d['type']} outside 2, 3, 4, 6")
            if not DECIMAL.match(d["num"]):
                self.error("day7", f"day {d['id']} amount {d['num']!r} is not decimal text")
                continue
            n = int(d["num"])
            if d["type"] == 4 and n not in gift_types:
                self.error("day7", f"day {d['id']} names gift type {n}, which does not exist")
            if d["type"] == 6 and (n not in skins or not 1 <= skins[n]["num"] <= 100):
                self.error("day7", f"day {d['id']} names skin {n}, which is not a collectable skin")

    def check_role_skins(self):
        pieces = self.rows("roleskin")
        for r in pieces:
            if not 1 <= r["type"] <= 4:
                self.error("roleskin", f"piece {r['id']} has slot {r['type']} outside 1-4")
            if r["cost"] not in ("0", "G") and not DECIMAL.match(r["cost"]):
                self.error("roleskin", f"piece {r['id']} cost {r['cost']!r} is not \"0\", \"G\" or a number")
            if r["cost"] == "0" and r["xing"] != 0:
                # a free piece is never owned as a record, so it could only ever be a slot default
                self.error("roleskin", f"piece {r['id']} is free but gated; free pieces must be defaults")
        if not any(r["img"] == "1001_1" for r in pieces):
            self.error("roleskin", "the piece \"1001_1\" is missing")
        for t in range(1, 5):
            defaults = [r for r in pieces if r["type"] == t and r["xing"] == 0 and r["cost"] == "0"]
            if not defaults:
                self.error("roleskin", f"slot {t} has no free default piece")
        slots = {"head": 1, "body_1": 2, "body_2": 3, "foot": 4}
        for s in self.rows("suit"):
            for part, t in slots.items():
                img = s[part]
                if img == "" and part in ("body_2", "foot"):
                    continue
                owned = [r for r in pieces if r["type"] == t and r["img"] == img]
                if not owned:
                    self.error("suit", f"suit {s['id']} {part} {img!r} is no slot-{t} piece")
                elif all(r["cost"] == "0" for r in owned):
                    self.error("suit", f"suit {s['id']} {part} {img!r} is a free default that is never owned")
            a = s["attribute"].split("_")
            if len(a) != 2 or not all(DECIMAL.match(x) for x in a):
                self.error("suit", f"suit {s['id']} attribute {s['attribute']!r} is not gold_encounter")

    def check_travel(self):
        lines = self.rows("travel_event")
        if len(lines) < 20:
            self.error("travel_event", f"only {len(lines)} travel lines, want at least 20")
        for t in lines:
            if not t["desc"].strip():
                self.error("travel_event", f"line {t['id']} is empty")

    def check_jiesuo(self):
        for j in self.rows("jiesuo"):
            cost = j["cost"]
            if cost == "0":
                continue
            unit, _, number = cost.partition("_")
            if unit not in BIG_UNITS or not DECIMAL.match(number):
                self.error("jiesuo", f"row {j['id']} cost {cost!r} is not in the unit_number form")

    def run(self):
        self.load()
        self.check_pets()
        self.check_nests()
        self.check_gifts()
        self.check_skills()
        self.check_build_skins()
        self.check_fish()
        self.check_achievements()
        self.check_online()
        self.check_sign_in()
        self.check_role_skins()
        self.check_travel()
        self.check_jiesuo()
        return self.errors


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "assets", "config")
    try:
        with open(READER, encoding="utf-8") as f:
            schemas = read_schemas(f.read())
    except (OSError, ValueError) as e:
        print(f"{READER}: {e}")
        return 1
    errors = Checker(folder, schemas).run()
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} problem(s) found")
        return 1
    print("configuration tables look right")
    return 0


if __name__ == "__main__":
    sys.exit(main())
