// The cover map of the road scene and the two passes over it.

#include "render/cover.h"

#include <algorithm>
#include <cstring>

Cover cover;

namespace {

constexpr int MAX_OPS = 65535; // drawings numbered in a scene (it has about 400)

} // namespace

void begin_marking(int w, int h, View view) {
    cover.cols = view.columns(w), cover.h = h, cover.view = view;
    cover.rows.resize(h);
    for (CoverRow& r : cover.rows)
        r.n = 0, r.last = 0;
    cover.marking = true, cover.drawing = false;
    cover.op = 0;
}

void begin_drawing() {
    cover.marking = false, cover.drawing = true;
    cover.op = 0;
}

void end_drawing() { cover.marking = cover.drawing = false; }

int next_op() {
    if (!cover.marking && !cover.drawing) return 0;
    cover.op++;
    return cover.op <= MAX_OPS ? cover.op : 0; // past the last number: skips and covers nothing
}

namespace {

// the first piece of the row that ends after pixel x (pieces lie in order, so their ends rise)
int first_ending_after(const CoverRow& row, int x) {
    int lo = 0, hi = row.n;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (row.piece[mid].to <= x)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

} // namespace

void mark_covered(int y, int x0, int x1, int op) {
    CoverRow& row = cover.rows[y];
    // pieces first to last - 1 overlap the new one; what they leave on either side stays
    int first = first_ending_after(row, x0), last = first;
    while (last < row.n && row.piece[last].from < x1)
        last++;
    CoverPiece put[3];
    int n = 0;
    if (first < last && row.piece[first].from < x0)
        put[n++] = {row.piece[first].from, int16_t(x0), row.piece[first].op};
    put[n++] = {int16_t(x0), int16_t(x1), uint16_t(op)};
    if (first < last && row.piece[last - 1].to > x1)
        put[n++] = {int16_t(x1), row.piece[last - 1].to, row.piece[last - 1].op};
    int grown = row.n - (last - first) + n;
    if (grown > COVER_PIECES) return; // too many pieces: the mark is dropped; the row draws more
    std::memmove(row.piece + first + n, row.piece + last, (row.n - last) * sizeof(CoverPiece));
    std::copy(put, put + n, row.piece + first);
    row.n = grown, row.last = op;
}

int shown_spans(int y, int x0, int x1, int op, Span (&out)[MAX_SPANS]) {
    int n = 0;
    if (op != 0 && cover.rows[y].last > op) { // else nothing marked on the row comes later
        const CoverRow& row = cover.rows[y];
        for (int i = first_ending_after(row, x0); i < row.n && x0 < x1; i++) {
            const CoverPiece& p = row.piece[i];
            if (p.from >= x1) break;
            if (p.op <= op) continue; // drawn before this drawing: it hides nothing of it
            if (p.from > x0) out[n++] = {x0, p.from};
            x0 = std::max<int>(x0, p.to);
        }
    }
    if (x0 < x1) out[n++] = {x0, x1};
    return n;
}
