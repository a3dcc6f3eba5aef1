"""Writing the pipe-separated tables: one row per line, no header, no line break after the last row."""

import math


def rnd(value: float) -> int:
    """Nearest integer, halves up: the generator's own rounding (the game's rounding plays no part here)."""
    return int(math.floor(value + 0.5))


def round_to(value: float, step: int) -> int:
    return max(step, rnd(value / step) * step)


def cell(value) -> str:
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (list, tuple)):
        return ",".join(str(v) for v in value)
    if isinstance(value, float):
        text = f"{value:.4f}".rstrip("0")
        return text + "0" if text.endswith(".") else text
    return str(value)


def table_text(rows) -> str:
    return "\n".join("|".join(cell(v) for v in row) for row in rows)


def lerp(a: float, b: float, t: float) -> float:
    return a + (b - a) * t
