#!/usr/bin/env python3
"""The co_await lambda guard: each way of writing a capturing lambda inside a co_await expression is caught, the
safe forms pass, and the real tree is clean."""

import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tools" / "codecheck"))

import coawait_lambdas  # noqa: E402

# (what, the code, the lines reported)
CASES = [
    ("a capture in a WaitUntil", "co_await WaitUntil{[flag] { return *flag; }};", [1]),
    ("a capture by value of everything", "co_await Run([=]() { Go(); });", [1]),
    ("a capture by reference", "co_await Run([&] { Go(); });", [1]),
    ("this", "co_await Run([this]() mutable { Go(); });", [1]),
    ("an init capture", "co_await Run([name = std::move(name)] { Say(name); });", [1]),
    ("a trailing return type", "co_await Run([x]() -> bool { return x; });", [1]),
    ("a template lambda", "co_await Run([x]<class T>(T t) { Use(x, t); });", [1]),
    ("on a later line of the statement", "co_await Run(\n    1,\n    [x] { Use(x); });", [3]),
    ("in a condition", "if (co_await Ask([x] { return x; })) Go();", [1]),
    ("two in one statement", "co_await Both([a] { A(a); }, [b] { B(b); });", [1, 1]),
    ("the lambda named first", "auto ready = [flag] { return *flag; };\nco_await WaitUntil{ready};", []),
    ("no capture", "co_await Run([] { Go(); });", []),
    ("a subscript", "co_await Wait(delays[i]);", []),
    ("a subscript after a call", "co_await Wait(Delays()[i]);", []),
    ("an attribute", "[[maybe_unused]] auto x = 1; co_await NextFrame{};", []),
    ("after the statement", "co_await NextFrame{};\nRun([x] { Go(x); });", []),
    ("in a comment", "co_await NextFrame{};  // not [x] { here }\n/* co_await Run([y] {}) */", []),
    ("in a string", 'co_await Log("[x] { }");', []),
    ("in a raw string", 'co_await Log(R"([x] { })");', []),
    ("a nested statement ends at its bracket", "Go(co_await Ask(1)); Run([x] { Use(x); });", []),
]


class CoAwaitLambdaTest(unittest.TestCase):
    def test_cases(self):
        for what, code, lines in CASES:
            with self.subTest(what):
                self.assertEqual(coawait_lambdas.check_text(code), lines)

    def test_real_tree_is_clean(self):
        self.assertEqual(coawait_lambdas.check(ROOT), [])


if __name__ == "__main__":
    unittest.main()
