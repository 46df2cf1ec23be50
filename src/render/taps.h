// Where a scaled pixel falls among the pixels of its source: the two nearest source pixels and
// their weights, worked out in whole numbers, and the first scaled pixel to reach a source pixel.
#pragma once

constexpr int ONE = 256; // the two weights of a scaled pixel add up to this

// The two source pixels nearest to where scaled pixel i of `size` falls among `src` pixels, at
// (i + 0.5) src / size - 0.5 clamped to the source, and their weights by 256ths, rounded:
// filtering between pixel centres. The value is what that sum gives in double precision,
// truncated for at0 and rounded for w1; here it is the fraction num / den with
// num = (2i + 1) src - size and den = 2 size, whole numbers throughout. (Both agree exactly: a
// fraction with denominator den lies on a whole or half step or at least 1 / (2 den) away from
// one, far more than a double's rounding moves it.)
struct Tap {
    int at0, at1; // the nearer-left and nearer-right source pixel (the same at the last one)
    int w0, w1;   // their weights, adding up to ONE
};

inline Tap tap_for(int i, int size, int src) {
    long long num = (2LL * i + 1) * src - size, den = 2LL * size;
    Tap t{0, 0, ONE, 0};
    if (num > 0) {
        t.at0 = int(num / den);
        if (t.at0 >= src - 1)
            t.at0 = src - 1; // clamped to the last pixel: weight 0 beyond it
        else
            t.w1 = int((512 * (num % den) + den) / (2 * den)); // 256 rem / den + 0.5, truncated
    }
    t.at1 = t.at0 + 1 < src ? t.at0 + 1 : src - 1;
    t.w0  = ONE - t.w1;
    return t;
}

// The first scaled pixel i (0 to size) whose at0 is c or beyond; size when none is.
inline int first_at0_reaching(int c, int size, int src) {
    if (c <= 0) return 0;
    if (c > src - 1) return size;
    // at0 >= c exactly when (2i + 1) src - size >= 2 size c
    long long need = (2LL * c + 1) * size - src; // 2 i src >= need
    long long i    = need <= 0 ? 0 : (need + 2LL * src - 1) / (2LL * src);
    return int(i < size ? i : size);
}

// The first scaled pixel i (0 to size) whose at1 is c or beyond; size when none is.
inline int first_at1_reaching(int c, int size, int src) {
    if (c <= 0) return 0;
    if (c > src - 1) return size;
    return first_at0_reaching(c - 1, size, src); // at1 is at0 + 1 but at the last pixel
}

// The taps of scaled pixels i, i + 1, i + 2, ... in turn, equal to tap_for's: the fraction
// num / den and the rounded weight are stepped on by additions, with no division per pixel.
class TapWalk {
  public:
    TapWalk(int i, int size, int src)
        : src_(src), den_(2LL * size), num_((2LL * i + 1) * src - size), step_(2LL * src) {
        step_q_ = step_ / den_, step_r_ = step_ % den_; // num's step in whole pixels and rest
        long long w = 512 * step_r_;                    // the weight's share of the rest
        wstep_q_ = w / (2 * den_), wstep_r_ = w % (2 * den_);
        if (num_ > 0) start();
    }

    Tap next() {
        Tap t{0, 0, ONE, 0};
        if (num_ <= 0) { // before the first pixel's centre: clamped to it
            num_ += step_;
            if (num_ > 0) start();
        } else {
            if (q_ >= src_ - 1) {
                t.at0 = src_ - 1; // past the last pixel's centre: clamped to it
            } else {
                t.at0 = int(q_), t.w1 = int(w1_);
            }
            advance();
        }
        t.at1 = t.at0 + 1 < src_ ? t.at0 + 1 : src_ - 1;
        t.w0  = ONE - t.w1;
        return t;
    }

  private:
    // num / den as whole part q, rest r, and the weight floor((512 r + den) / (2 den)) as w1
    // with its own rest
    void start() {
        q_ = num_ / den_, r_ = num_ % den_;
        long long w = 512 * r_ + den_;
        w1_ = w / (2 * den_), wr_ = w % (2 * den_);
    }
    void advance() {
        num_ += step_;
        q_ += step_q_, r_ += step_r_;
        w1_ += wstep_q_, wr_ += wstep_r_;
        if (wr_ >= 2 * den_) wr_ -= 2 * den_, w1_++;
        if (r_ >= den_) r_ -= den_, q_++, w1_ -= ONE; // 512 den / (2 den) is exactly 256
    }

    int src_;
    long long den_, num_, step_, step_q_ = 0, step_r_ = 0, wstep_q_ = 0, wstep_r_ = 0;
    long long q_ = 0, r_ = 0, w1_ = 0, wr_ = 0;
};
