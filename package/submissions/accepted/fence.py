#!/usr/bin/env python3
"""Cuts in order of value and count; the first whose wood covers the hull
of the trees left standing (gift wrapping) wins."""
import math
import sys


def fence(points):
    """Length of the shortest closed fence around the points."""
    pts = sorted(set(points))
    if len(pts) < 2:
        return 0.0
    if len(pts) == 2:
        return 2 * math.dist(pts[0], pts[1])
    start = pts[0]
    hull, p = [], start
    while True:
        hull.append(p)
        q = pts[0] if pts[0] != p else pts[1]
        for r in pts:
            if r == p:
                continue
            c = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
            # r right of p->q, or on the line and farther: wrap to r
            if c < 0 or (c == 0 and math.dist(p, r) > math.dist(p, q)):
                q = r
        p = q
        if p == start:
            break
    return sum(math.dist(hull[i], hull[(i + 1) % len(hull)]) for i in range(len(hull)))


def main():
    data = sys.stdin.read().split()
    n = int(data[0])
    trees = [tuple(int(v) for v in data[1 + 4 * i:5 + 4 * i]) for i in range(n)]
    full = (1 << n) - 1
    # order[m]: value, then count, as one number; wood[m]: the wood of cut m.
    order, wood = [0] * (1 << n), [0] * (1 << n)
    for m in range(1, 1 << n):
        low = (m & -m).bit_length() - 1
        rest = m & (m - 1)
        order[m] = order[rest] + trees[low][2] * 16 + 1
        wood[m] = wood[rest] + trees[low][3]
    for m in sorted(range(1 << n), key=order.__getitem__):
        standing = [(trees[i][0], trees[i][1]) for i in range(n) if (full ^ m) >> i & 1]
        need = fence(standing)
        if need <= wood[m] + 1e-9:
            print(*[i + 1 for i in range(n) if m >> i & 1])
            print("%.6f" % max(wood[m] - need, 0.0))
            return


main()
