#!/usr/bin/env python3
"""tools/check-tables.py applies the table reader's rules: fields with a default may be left out
(and read as that default), other fields may not, and unknown keys are refused.

Usage: table_checker_test.py <source-dir>
"""
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
CHECKER = os.path.join(SOURCE, "tools", "check-tables.py")
SHIPPED = os.path.join(SOURCE, "assets", "config")


def load_checker():
    spec = importlib.util.spec_from_file_location("check_tables", CHECKER)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def run_checker(folder):
    done = subprocess.run([sys.executable, CHECKER, folder], capture_output=True, text=True)
    return done.returncode, done.stdout


class EditedTables(unittest.TestCase):
    """Each case edits a copy of the shipped tables and runs the checker on it."""

    def setUp(self):
        self.fresh_copy()

    def fresh_copy(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        for name in os.listdir(SHIPPED):
            shutil.copy(os.path.join(SHIPPED, name), self.folder)

    def edit(self, table, change):
        path = os.path.join(self.folder, table + ".json")
        with open(path, encoding="utf-8") as f:
            rows = json.load(f)
        change(rows)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(rows, f, ensure_ascii=False)

    def test_shipped_tables_pass(self):
        code, out = run_checker(SHIPPED)
        self.assertEqual(code, 0, out)

    def test_fields_with_a_default_may_be_left_out(self):
        def drop_from_default_skins(rows):
            # the default-skin rule reads buff and weight: they must read as 0
            for row in rows:
                if row["num"] == 0:
                    del row["buff"], row["weight"]

        def drop_from_suits(rows):
            # an empty foot is an optional piece, not an unknown one
            for row in rows:
                del row["foot"]

        self.edit("buildSkin", drop_from_default_skins)
        self.edit("suit", drop_from_suits)
        self.edit("pet", lambda rows: [row.pop("get") for row in rows])
        code, out = run_checker(self.folder)
        self.assertEqual(code, 0, out)

    def test_refused_rows(self):
        cases = [
            ("a field without a default", "day7", lambda rows: rows[3].pop("num"),
             "day7.json: row 3 lacks ['num']"),
            ("an unknown key", "pet", lambda rows: rows[0].update(bonus=1),
             "pet.json: row 0 has ['bonus'], which are not fields of this table"),
            ("a default field of the wrong type", "fish", lambda rows: rows[2].update(buff="1"),
             "fish.json: row 2 field buff must be a 32-bit JSON integer"),
        ]
        for what, table, change, expected in cases:
            with self.subTest(what):
                self.fresh_copy()
                self.edit(table, change)
                code, out = run_checker(self.folder)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


class ReaderSource(unittest.TestCase):
    def test_fields_and_defaults_come_from_the_read_functions(self):
        source = """
void Read(RowReader& r, Day7Vo& v) {
  r.Int("id", v.id);
  r.Text("num", v.num);  // decimal text
  r.Int("bonus", v.bonus, -2);
  r.Text("note", v.note, "none");
}
"""
        fields = load_checker().read_schemas(source)["day7"]
        self.assertEqual({k: (f.kind, f.default, f.required) for k, f in fields.items()}, {
            "id": (int, None, True), "num": (str, None, True),
            "bonus": (int, -2, False), "note": (str, "none", False)})

    def test_a_line_it_cannot_read_is_an_error_not_a_skipped_field(self):
        checker = load_checker()
        for body in ('  r.Int("bonus", v.bonus, kBonus);', '  r.Int("id",\n        v.id);'):
            with self.subTest(body):
                with self.assertRaises(ValueError):
                    checker.read_schemas("void Read(RowReader& r, PetVo& v) {\n" + body + "\n}\n")


if __name__ == "__main__":
    unittest.main()
