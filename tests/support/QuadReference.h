#pragma once

// Reference values in 113-bit binary floating point (GCC's __float128 and
// libquadmath: link quadmath), worked out by their textbook closed forms,
// never by the analyses' own steps, and how far a double lies from them.
// Every product of two doubles is exact in 113 bits, so a difference of
// such products is rounded once however nearly its terms cancel.

#include <quadmath.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace tq::reference {

__extension__ typedef __float128 Quad;

// The roots of the characteristic polynomial of [[a, t], [t, b]],
//   l^2 - (a + b) l + (a b - t^2),
// larger first, by the quadratic formula in the form that subtracts no
// nearly equal numbers: the root away from zero q = (s + sign(s) sqrt(D)) / 2,
// with s = a + b and D = (a - b)^2 + 4 t^2, and the other (a b - t^2) / q.
inline std::array<Quad, 2> PlaneRoots(double a, double b, double t) {
  const Quad qa = a, qb = b, qt = t;
  const Quad s = qa + qb, d = qa - qb;
  const Quad root = sqrtq(d * d + 4 * qt * qt);
  if (s == 0) return {root / 2, -root / 2};
  const Quad q = (s + (s > 0 ? root : -root)) / 2;
  const Quad other = (qa * qb - qt * qt) / q;
  return q > other ? std::array<Quad, 2>{q, other} : std::array<Quad, 2>{other, q};
}

// The radius of Mohr's circle, sqrt(((a - b) / 2)^2 + t^2).
inline Quad PlaneRadius(double a, double b, double t) {
  const Quad d = (Quad(a) - Quad(b)) / 2, qt = t;
  return sqrtq(d * d + qt * qt);
}

// The eigenvalues of a symmetric 3 x 3 matrix, largest first, by Jacobi's
// rotations, each of which clears one off-diagonal element; a handful of
// sweeps leaves the rest far below the 113th bit.
inline std::array<Quad, 3> SymmetricEigenvalues(const std::array<std::array<double, 3>, 3>& matrix) {
  Quad a[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = matrix[i][j];
  for (int sweep = 0; sweep < 60; ++sweep) {
    bool rotated = false;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        if (a[p][q] == 0) continue;
        // Negligible beside both diagonal elements: cleared.
        const Quad size = fabsq(a[p][p]) + fabsq(a[q][q]);
        if (fabsq(a[p][q]) < size * 1e-40) {
          a[p][q] = a[q][p] = 0;
          continue;
        }
        rotated = true;
        const Quad theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
        const Quad t = (theta >= 0 ? 1 : -1) / (fabsq(theta) + sqrtq(theta * theta + 1));
        const Quad c = 1 / sqrtq(t * t + 1), s = t * c;
        const Quad apq = a[p][q];
        a[p][p] -= t * apq;
        a[q][q] += t * apq;
        a[p][q] = a[q][p] = 0;
        const int r = 3 - p - q;
        const Quad arp = a[r][p], arq = a[r][q];
        a[r][p] = a[p][r] = c * arp - s * arq;
        a[r][q] = a[q][r] = s * arp + c * arq;
      }
    }
    if (!rotated) break;
  }
  std::array<Quad, 3> values{a[0][0], a[1][1], a[2][2]};
  if (values[1] > values[0]) std::swap(values[0], values[1]);
  if (values[2] > values[1]) std::swap(values[1], values[2]);
  if (values[1] > values[0]) std::swap(values[0], values[1]);
  return values;
}

inline Quad Pi() { return acosq(-1); }

// The correctly rounded double of a reference value.
inline double Rounded(Quad exact) { return static_cast<double>(exact); }

// How many doubles apart x and y are (0 for equal ones, +0 and -0 too).
inline std::uint64_t UlpsApart(double x, double y) {
  const auto ordered = [](double v) {
    const auto bits = std::bit_cast<std::int64_t>(v);
    return bits < 0 ? -(bits & INT64_MAX) : bits;
  };
  const std::int64_t a = ordered(x), b = ordered(y);
  return a > b ? static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b)
               : static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
}

// How many doubles x lies from the correctly rounded exact value.
inline std::uint64_t UlpsFrom(double x, Quad exact) { return UlpsApart(x, Rounded(exact)); }

}  // namespace tq::reference
