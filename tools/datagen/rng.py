"""Deterministic random numbers for the generator.

Python's own generator may change between versions; this one is fixed (splitmix64), so a given description
always yields the same rooms on every machine.
"""

MASK64 = (1 << 64) - 1


class Rng:
    def __init__(self, *seed_parts: int) -> None:
        state = 0x9E3779B97F4A7C15
        for part in seed_parts:
            state = (state * 0x100000001B3 + part + 1) & MASK64
        self.state = state

    def next_u64(self) -> int:
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def below(self, n: int) -> int:
        """A uniform integer in [0, n)."""
        assert n > 0
        return self.next_u64() % n

    def pick(self, items):
        return items[self.below(len(items))]

    def weighted(self, pairs):
        """One key of (key, weight) pairs, weights positive integers."""
        total = sum(weight for _, weight in pairs)
        roll = self.below(total)
        for key, weight in pairs:
            if roll < weight:
                return key
            roll -= weight
        raise AssertionError("unreachable")
