/*
 * Cuts an outline into convex, counter-clockwise pieces. splitConvex cleans the outline and fixes
 * its winding, then passes a convex one on whole or as a fan. Any other outline is clipped into
 * triangles, which are joined again wherever the result stays convex and small enough. The helpers
 * rely on the counter-clockwise order set up there, and results are appended to what the caller's
 * list already holds.
 */
#include "engine/physics/ConvexSplit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {
namespace {

constexpr float kAreaEpsilon = 1e-8f;

// Twice the signed area of triangle o, a, b: positive when the path turns left at a, zero when the
// three are in line. (0,0), (1,0), (0,1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a, b, c counter-clockwise. The border counts as inside, so a corner that merely touches a
// candidate ear blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

// Ear clipping: a counter-clockwise simple polygon into triangles.
void triangulate(std::vector<Vec2> poly, std::vector<std::vector<Vec2>>& out) {
    // Each pass removes one corner or leaves the loop, so n - 3 passes are enough; the guard is a
    // generous upper bound (33 for 5 corners, which need 2).
    size_t guard = poly.size() * poly.size() + 8;
    while (poly.size() > 3 && guard-- > 0) {
        const size_t n = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (cross(a, b, c) <= kAreaEpsilon) continue;  // a reflex or flat corner is no ear
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                // The ear's own corners lie on its border and would always count as inside.
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (insideTriangle(poly[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    if (poly.size() == 3 && signedArea2(poly) > kAreaEpsilon) out.push_back(poly);
}

// Joins a and b along a shared edge (a[i]->a[i+1] equals b[j+1]->b[j]); empty when they share none.
std::vector<Vec2> joinAlongEdge(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    const size_t na = a.size(), nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        Vec2 p = a[i], q = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            // Both pieces run counter-clockwise, so a shared edge is walked in opposite
            // directions.
            if (!(b[j] == q && b[(j + 1) % nb] == p)) continue;
            std::vector<Vec2> joined;
            // The shared corners p and q are kept once each, giving na + nb - 2 corners. For two
            // triangles with i = 0 and j = 0 the order is a[0], b[2], a[1], a[2].
            for (size_t k = 0; k <= i; ++k) joined.push_back(a[k]);
            // b's corners from after p round to before q
            for (size_t k = 2; k < nb; ++k) joined.push_back(b[(j + k) % nb]);
            for (size_t k = i + 1; k < na; ++k) joined.push_back(a[k]);
            return joined;
        }
    }
    return {};
}

// Greedy merging of neighbouring triangles back into convex pieces, so fewer seams remain.
void mergeConvex(std::vector<std::vector<Vec2>>& pieces) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                auto joined = joinAlongEdge(pieces[i], pieces[j]);
                if (joined.empty() || static_cast<int>(joined.size()) > kMaxPieceCorners ||
                    !isConvex(joined))
                    continue;
                pieces[i] = std::move(joined);
                // Since j > i, erasing leaves piece i in place. The scan then starts over, as the
                // grown piece may now fit neighbours it passed before; every merge removes a
                // piece, so this ends.
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
}

}  // namespace

// The shoelace sum; a counter-clockwise unit square gives 2, an empty list 0.
float signedArea2(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

bool isConvex(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -kAreaEpsilon) return false;
    return true;
}

void splitConvex(const std::vector<Vec2>& polygon, std::vector<std::vector<Vec2>>& pieces) {
    std::vector<Vec2> poly;
    for (Vec2 v : polygon)
        if (poly.empty() || !(poly.back() == v)) poly.push_back(v);
    while (poly.size() > 1 && poly.front() == poly.back()) poly.pop_back();
    if (poly.size() < 3) return;
    const float area = signedArea2(poly);
    // With almost no area the sign says nothing reliable about the winding.
    if (std::fabs(area) <= kAreaEpsilon) return;
    if (area < 0.0f) std::reverse(poly.begin(), poly.end());

    if (isConvex(poly)) {
        if (static_cast<int>(poly.size()) <= kMaxPieceCorners) {
            pieces.push_back(std::move(poly));
            return;
        }
        // A fan from the first corner, each piece sharing its first and last edge with the next.
        for (size_t s = 1; s + 1 < poly.size();) {
            // With 12 corners and a limit of 8, the first piece takes corners 0 and 1 to 7, the
            // second 0 and 7 to 11.
            size_t e = std::min(s + static_cast<size_t>(kMaxPieceCorners) - 2, poly.size() - 1);
            std::vector<Vec2> piece{poly[0]};
            for (size_t k = s; k <= e; ++k) piece.push_back(poly[k]);
            pieces.push_back(std::move(piece));
            s = e;
        }
        return;
    }
    std::vector<std::vector<Vec2>> triangles;
    triangulate(poly, triangles);
    mergeConvex(triangles);
    for (auto& t : triangles) pieces.push_back(std::move(t));
}

}  // namespace eng
