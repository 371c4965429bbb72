#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The table of bench/report, from what bench/session.sh wrote:

    bench/table.py OUT_DIR ROUNDS

For each row: the tutor's and the reference's median and p90 over all their
samples, and the paired ratio: in each round the tutor's median over the
reference's, then the median and p90 of those per-round ratios. A row either
of whose sides has fewer samples than its rounds need prints FAIL instead of
a ratio, and the exit status is then 1.
"""
import collections
import math
import sys


def quantile(values, q):
    """The q-quantile, interpolated between the nearest ranks."""
    v = sorted(values)
    if not v:
        return math.nan
    at = q * (len(v) - 1)
    low = math.floor(at)
    high = min(low + 1, len(v) - 1)
    return v[low] + (v[high] - v[low]) * (at - low)


def number(x, unit):
    if math.isnan(x):
        return "-"
    return f"{x:.1f}" if unit == "MB" or abs(x) >= 10 else f"{x:.2f}"


def main():
    out, rounds = sys.argv[1], int(sys.argv[2])
    samples = collections.defaultdict(lambda: collections.defaultdict(list))
    with open(f"{out}/samples.tsv", encoding="utf-8") as f:
        for line in f:
            row, side, rnd, value = line.rstrip("\n").split("\t")
            if value not in ("", "-1", "-1.0"):
                samples[row][side].append((int(rnd), float(value)))
    failed = False
    lines = [
        "| measure: start → end | tutor median / p90 | reference median / p90 | "
        "paired ratio median / p90 | n tutor / ref | reference |",
        "|---|---|---|---|---|---|",
    ]
    with open(f"{out}/rows.tsv", encoding="utf-8") as f:
        for line in f:
            row, per_round, unit, events, reference = line.rstrip("\n").split("\t")
            tutor = samples[row]["tutor"]
            ref = samples[row]["ref"]
            # Growth rows are one measurement over the whole run.
            need = int(per_round) * (1 if row in ("cycles", "switches") else rounds)
            t_values = [v for _, v in tutor]
            r_values = [v for _, v in ref]
            has_ref = row != "switches"
            if row in ("cycles", "switches"):
                stats_t = f"{number(quantile(t_values, .5), unit)} {unit}"
                stats_r = f"{number(quantile(r_values, .5), unit)} {unit}" if has_ref else "-"
            else:
                stats_t = f"{number(quantile(t_values, .5), unit)} / {number(quantile(t_values, .9), unit)} {unit}"
                stats_r = f"{number(quantile(r_values, .5), unit)} / {number(quantile(r_values, .9), unit)} {unit}"
            short = len(t_values) < need or (has_ref and len(r_values) < need)
            if short:
                failed = True
                ratio = f"FAIL: short of samples (need {need} each)"
            elif not has_ref or row == "cycles":
                ratio = "-"
            else:
                by_round = collections.defaultdict(lambda: ([], []))
                for rnd, v in tutor:
                    by_round[rnd][0].append(v)
                for rnd, v in ref:
                    by_round[rnd][1].append(v)
                ratios = [quantile(t, .5) / quantile(r, .5) for t, r in by_round.values()
                          if t and r and quantile(r, .5) > 0]
                ratio = f"{quantile(ratios, .5):.2f} / {quantile(ratios, .9):.2f}"
            n = f"{len(t_values)} / {len(r_values)}" if has_ref else f"{len(t_values)}"
            lines.append(f"| {events} | {stats_t} | {stats_r} | {ratio} | {n} | {reference} |")
    print("\n".join(lines))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
