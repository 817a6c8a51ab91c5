// Wrong: the accepted solution (accepted/fence.cc) with one fault.
// Trees at one point are taken for one tree, with their values and
// wood added up, so they are always cut together.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

struct P {
  long long x, y;
  bool operator<(const P& o) const { return x != o.x ? x < o.x : y < o.y; }
  bool operator==(const P& o) const { return x == o.x && y == o.y; }
};

long long cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The length of a closed fence around the points: the hull walked once
// around, which for points on a line goes out and back.
double fence(std::vector<P> p) {
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 2) return 0;
  std::vector<P> h(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, low = k + 1; i-- > 0;) {
    while (k >= low && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  double len = 0;
  for (std::size_t i = 0; i + 1 < k; ++i) len += std::hypot(double(h[i].x - h[i + 1].x), double(h[i].y - h[i + 1].y));
  return len;
}

int main() {
  int n;
  if (std::scanf("%d", &n) != 1) return 1;
  std::vector<P> at(n);
  std::vector<long long> value(n), wood(n);
  for (int i = 0; i < n; ++i) std::scanf("%lld %lld %lld %lld", &at[i].x, &at[i].y, &value[i], &wood[i]);
  // group[i]: the first tree at tree i's point; only first trees are cut or left.
  std::vector<int> group(n);
  for (int i = 0; i < n; ++i) {
    group[i] = i;
    for (int j = 0; j < i; ++j)
      if (at[j] == at[i]) {
        group[i] = group[j];
        value[group[j]] += value[i];
        wood[group[j]] += wood[i];
        value[i] = wood[i] = 0;
        break;
      }
  }

  long long bestValue = -1;
  int bestCount = 0;
  unsigned best = 0;
  double bestLeft = 0;
  for (unsigned cut = 0; cut < (1u << n); ++cut) {
    bool whole = true;
    for (int i = 0; i < n; ++i)
      if (group[i] != i && (cut >> i & 1) != (cut >> group[i] & 1)) whole = false;
    if (!whole) continue;
    long long v = 0, w = 0;
    int count = 0;
    std::vector<P> standing;
    for (int i = 0; i < n; ++i) {
      if (cut >> i & 1) {
        v += value[i];
        w += wood[i];
        ++count;
      } else {
        standing.push_back(at[i]);
      }
    }
    if (bestValue >= 0 && (v > bestValue || (v == bestValue && count >= bestCount))) continue;
    double need = fence(standing);
    if (need > w + 1e-9) continue;
    bestValue = v;
    bestCount = count;
    best = cut;
    bestLeft = w - need;
  }
  std::printf("Cut these trees:");
  for (int i = 0; i < n; ++i)
    if (best >> i & 1) std::printf(" %d", i + 1);
  std::printf("\nExtra wood: %.6f\n", std::max(bestLeft, 0.0));
}
