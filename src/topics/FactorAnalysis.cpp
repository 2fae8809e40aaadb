// Factor analysis by principal components (see FactorAnalysis.h). The Householder and QL stages follow
// the classic tridiagonal route with accumulated transformations; the loops keep rows contiguous (the
// accumulated eigenvectors are held transposed during QL) so that 2,000 variables stay fast.
#include "topics/FactorAnalysis.h"

#include "common/files/AtomicFile.h"
#include "topics/TopicRunState.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace vx
{

namespace
{

    // |b| with the sign of a; a = 0 counts as positive.
    double signOf(double a, double b)
    {
        return a >= 0 ? std::fabs(b) : -std::fabs(b);
    }

    QString percentText(double percent)
    {
        return QStringLiteral("Running topic extraction routine - ") + QString::number(percent, 'f', 1)
            + QLatin1Char('%');
    }

    QString fixed4(double x)
    {
        return QString::number(x, 'f', 4);
    }

} // namespace

FactorAnalysis::FactorAnalysis(int n, TopicRunState& run)
    : run_(&run)
    , n_(std::max(0, n))
    , corr_((std::size_t(n_) + 1) * (std::size_t(n_) + 1), 0.0)
{
    names.append(QString());
    for (int i = 1; i <= n_; ++i)
        names.append(QString());
}

bool FactorAnalysis::cancelled() const
{
    return run_->FactorCancel;
}

// Shows the text when the display interval has passed; answers whether the analysis was cancelled.
bool FactorAnalysis::display(const QString& text)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDisplay_ <= displayInterval)
        return false;
    lastDisplay_ = now;
    if (onStatus)
        onStatus(text);
    return cancelled();
}

namespace
{

    // Selection sort of the eigenvalues, largest first, their eigenvectors (rows of zt) going with them;
    // on equal values the later position wins.
    void sortEigenDescending(int n, std::size_t w, std::vector<double>& d, std::vector<double>& zt)
    {
        for (int i = 1; i < n; ++i) {
            int best = i;
            for (int j = i + 1; j <= n; ++j)
                if (d[j] >= d[best])
                    best = j;
            if (best != i) {
                std::swap(d[i], d[best]);
                std::swap_ranges(zt.begin() + std::ptrdiff_t(std::size_t(i) * w),
                    zt.begin() + std::ptrdiff_t(std::size_t(i + 1) * w),
                    zt.begin() + std::ptrdiff_t(std::size_t(best) * w));
            }
        }
    }

    // The eigenvectors back to columns, every component negated.
    void negatedColumns(int n, std::size_t w, const std::vector<double>& zt, std::vector<double>& vectors)
    {
        vectors.assign(w * w, 0.0);
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= n; ++k)
                vectors[std::size_t(k) * w + std::size_t(j)] = -zt[std::size_t(j) * w + std::size_t(k)];
    }

} // namespace

// Householder reduction of a to tridiagonal form: d takes the h of each step, e the off-diagonal.
// False when the analysis was cancelled.
bool FactorAnalysis::reduceToTridiagonal(std::vector<double>& a, std::vector<double>& d, std::vector<double>& e)
{
    const int n = n_;
    const std::size_t w = stride();
    auto A = [&](int i, int j) -> double& { return a[std::size_t(i) * w + std::size_t(j)]; };
    for (int i = n; i >= 2; --i) {
        const int l = i - 1;
        if (display(percentText(12.0 * (1.0 - std::pow(double(i) / n, 4)))))
            return false;
        double h = 0.0;
        if (l > 1) {
            double scale = 0.0;
            for (int k = 1; k <= l; ++k)
                scale += std::fabs(A(i, k));
            if (scale == 0.0) {
                e[i] = A(i, l);
            } else {
                double* ai = &A(i, 0);
                for (int k = 1; k <= l; ++k) {
                    ai[k] /= scale;
                    h += ai[k] * ai[k];
                }
                double f = ai[l];
                double g = -signOf(f, std::sqrt(h));
                e[i] = scale * g;
                h -= f * g;
                ai[l] = f - g;
                // e(j) = (sum over k of the symmetric lower part a(max(j,k), min(j,k)) x a(i, k)) / h,
                // gathered row by row so that every access runs along a row.
                std::fill(e.begin() + 1, e.begin() + l + 1, 0.0);
                for (int j = 1; j <= l; ++j) {
                    const double* aj = &A(j, 0);
                    double g2 = 0.0;
                    for (int k = 1; k <= j; ++k)
                        g2 += aj[k] * ai[k];
                    e[j] += g2;
                    // the part k > j of e(k) uses a(k, j) = row j of the lower part seen from row k;
                    // row j contributes a(j, m) x a(i, j) to e(m) for m < j.
                    const double aij = ai[j];
                    for (int m = 1; m < j; ++m)
                        e[m] += aj[m] * aij;
                }
                f = 0.0;
                for (int j = 1; j <= l; ++j) {
                    A(j, i) = ai[j] / h;
                    e[j] /= h;
                    f += e[j] * ai[j];
                }
                const double hh = f / (h + h);
                for (int j = 1; j <= l; ++j) {
                    f = ai[j];
                    g = e[j] - hh * f;
                    e[j] = g;
                    double* aj = &A(j, 0);
                    for (int k = 1; k <= j; ++k)
                        aj[k] -= f * e[k] + g * ai[k];
                }
            }
        } else {
            e[i] = A(i, l);
        }
        d[i] = h;
    }
    d[1] = 0.0;
    e[1] = 0.0;
    return true;
}

// The reduction's transformations accumulated in a; d takes the diagonal of the tridiagonal form.
void FactorAnalysis::accumulateTransformations(std::vector<double>& a, std::vector<double>& d)
{
    const int n = n_;
    const std::size_t w = stride();
    auto A = [&](int i, int j) -> double& { return a[std::size_t(i) * w + std::size_t(j)]; };
    std::vector<double> gs(w, 0.0);
    for (int i = 1; i <= n; ++i) {
        const int l = i - 1;
        // 2.5 to the power (i - n) from the exponent itself: never overflows for large n.
        display(percentText(12.0 + 28.0 * std::pow(2.5, double(i - n))));
        if (d[i] != 0.0) {
            // g(j) = sum over k of a(i, k) a(k, j); then a(k, j) -= g(j) a(k, i), row by row.
            std::fill(gs.begin(), gs.end(), 0.0);
            const double* ai = &A(i, 0);
            for (int k = 1; k <= l; ++k) {
                const double aik = ai[k];
                const double* ak = &A(k, 0);
                for (int j = 1; j <= l; ++j)
                    gs[j] += aik * ak[j];
            }
            for (int k = 1; k <= l; ++k) {
                double* ak = &A(k, 0);
                const double aki = ak[i];
                for (int j = 1; j <= l; ++j)
                    ak[j] -= gs[j] * aki;
            }
        }
        d[i] = A(i, i);
        A(i, i) = 1.0;
        for (int j = 1; j <= l; ++j)
            A(j, i) = A(i, j) = 0.0;
    }
}

// QL with implicit shifts on the tridiagonal form (d, e); zt(j, k) is component k of eigenvector j.
FactorAnalysis::Outcome FactorAnalysis::diagonaliseByQl(
    std::vector<double>& d, std::vector<double>& e, std::vector<double>& zt)
{
    const int n = n_;
    const std::size_t w = stride();
    for (int i = 2; i <= n; ++i)
        e[i - 1] = e[i];
    if (n >= 1)
        e[n] = 0.0;
    for (int l = 1; l <= n; ++l) {
        if (display(percentText(100.0 - 60.0 * std::pow(2.5, double(-l)))))
            return Outcome::Cancelled;
        int iterations = 0;
        for (;;) {
            int m = l;
            for (; m <= n - 1; ++m) {
                const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
                if (std::fabs(e[m]) + dd == dd)
                    break;
            }
            if (m == l)
                break;
            if (++iterations > kMaxQlIterations) {
                std::fputs("TQLI : too many iterations\n", stdout);
                return Outcome::NotConverged;
            }
            double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
            double r = std::sqrt(g * g + 1.0);
            g = d[m] - d[l] + e[l] / (g + signOf(g, r));
            double s = 1.0, c = 1.0, p = 0.0;
            bool underflow = false;
            for (int i = m - 1; i >= l; --i) {
                double f = s * e[i];
                const double b = c * e[i];
                if (f == 0.0 && g == 0.0) {
                    // Both zero: the rotation is undefined; deflate as the split case does.
                    d[i + 1] -= p;
                    e[m] = 0.0;
                    underflow = true;
                    break;
                }
                if (std::fabs(f) >= std::fabs(g)) {
                    c = g / f;
                    r = std::sqrt(c * c + 1.0);
                    e[i + 1] = f * r;
                    s = 1.0 / r;
                    c *= s;
                } else {
                    s = f / g;
                    r = std::sqrt(s * s + 1.0);
                    e[i + 1] = g * r;
                    c = 1.0 / r;
                    s *= c;
                }
                g = d[i + 1] - p;
                r = (d[i] - g) * s + 2.0 * c * b;
                p = s * r;
                d[i + 1] = g + p;
                g = c * r - b;
                double* z1 = &zt[std::size_t(i + 1) * w];
                double* z0 = &zt[std::size_t(i) * w];
                for (int k = 1; k <= n; ++k) {
                    f = z1[k];
                    z1[k] = s * z0[k] + c * f;
                    z0[k] = c * z0[k] - s * f;
                }
            }
            if (underflow)
                continue;
            d[l] -= p;
            e[l] = g;
            e[m] = 0.0;
        }
    }
    return Outcome::Done;
}

FactorAnalysis::Outcome FactorAnalysis::computeEigen(std::vector<double>& d, std::vector<double>& vectors)
{
    const int n = n_;
    const std::size_t w = stride();
    std::vector<double> a = corr_;
    std::vector<double> e(w, 0.0);
    d.assign(w, 0.0);
    if (!reduceToTridiagonal(a, d, e))
        return Outcome::Cancelled;
    accumulateTransformations(a, d);
    // The accumulated transformations, transposed for QL: each eigenvector's components along a row.
    std::vector<double> zt(w * w, 0.0);
    for (int k = 1; k <= n; ++k)
        for (int j = 1; j <= n; ++j)
            zt[std::size_t(j) * w + std::size_t(k)] = a[std::size_t(k) * w + std::size_t(j)];
    a.clear();
    a.shrink_to_fit();
    const Outcome outcome = diagonaliseByQl(d, e, zt);
    if (outcome != Outcome::Done)
        return outcome;
    sortEigenDescending(n, w, d, zt);
    negatedColumns(n, w, zt, vectors);
    return Outcome::Done;
}

FactorAnalysis::Outcome FactorAnalysis::extract(int k, bool rotateFactors)
{
    run_->FactorCancel = false;
    k_ = std::clamp(k, 0, n_);
    const std::size_t n1 = stride();
    const std::size_t k1 = std::size_t(k_) + 1;
    loadings_.assign(n1 * k1, 0.0);
    eigenvectors_.assign(n1 * k1, 0.0);
    eigenvalues_.assign(n1, 0.0);
    shares_.assign(n1, 0.0);

    std::vector<double> values, vectors;
    const Outcome outcome = computeEigen(values, vectors);
    if (outcome != Outcome::Done) {
        k_ = 0;
        loadings_.assign(n1, 0.0);
        eigenvectors_.assign(n1, 0.0);
        return outcome;
    }
    double total = 0.0;
    for (int j = 1; j <= n_; ++j)
        total += values[std::size_t(j)];
    for (int j = 1; j <= k_; ++j) {
        shares_[std::size_t(j)] = total != 0.0 ? values[std::size_t(j)] / total : 0.0;
        eigenvalues_[std::size_t(j)] = values[std::size_t(j)];
        // A similarity matrix need not be positive definite: a negative eigenvalue gives the factor no
        // loadings instead of the root of a negative number.
        const double root = std::sqrt(std::max(0.0, values[std::size_t(j)]));
        for (int i = 1; i <= n_; ++i) {
            const double v = vectors[std::size_t(i) * n1 + std::size_t(j)];
            eigenvectors_[std::size_t(i) * k1 + std::size_t(j)] = v;
            loadings_[std::size_t(i) * k1 + std::size_t(j)] = root * v;
        }
    }
    if (rotateFactors) {
        rotate();
        if (cancelled())
            return Outcome::Cancelled;
    }
    return Outcome::Done;
}

void FactorAnalysis::setLoadingsForTest(int k, const std::vector<double>& loadings)
{
    k_ = k;
    loadings_ = loadings;
}

QString FactorAnalysis::formatTolerance(double mean)
{
    int decimals = 1;
    if (mean < 1e-5)
        decimals = 6;
    else if (mean < 1e-4)
        decimals = 5;
    else if (mean < 0.001)
        decimals = 4;
    else if (mean < 0.01)
        decimals = 3;
    else if (mean < 0.1)
        decimals = 2;
    QString text = QLocale().toString(mean, 'f', decimals);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

void FactorAnalysis::rotate()
{
    const int n = n_;
    const int k = k_;
    const std::size_t k1 = std::size_t(k) + 1;
    auto L = [&](int i, int j) -> double& { return loadings_[std::size_t(i) * k1 + std::size_t(j)]; };

    // Reflection: a factor with more than half its loadings negative changes sign.
    for (int j = 1; j <= k; ++j) {
        int negative = 0;
        for (int i = 1; i <= n; ++i)
            negative += L(i, j) < 0 ? 1 : 0;
        if (negative > n / 2.0)
            for (int i = 1; i <= n; ++i)
                L(i, j) = -L(i, j);
    }
    // Kaiser normalisation.
    std::vector<double> h(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= k; ++j)
            sum += L(i, j) * L(i, j);
        h[std::size_t(i)] = std::sqrt(sum);
        for (int j = 1; j <= k; ++j)
            L(i, j) = h[std::size_t(i)] > 0 ? L(i, j) / h[std::size_t(i)] : 0.0;
    }

    double ring[10];
    std::fill(std::begin(ring), std::end(ring), 1.0);
    double largest = 0.0;
    int sweep = 0;
    bool rotated = true;
    std::vector<double> u(std::size_t(n) + 1), v(std::size_t(n) + 1);
    while (rotated && !run_->TopicRunStopped) {
        ring[sweep % 10] = largest;
        ++sweep;
        double mean = 0.0;
        for (double r : ring)
            mean += r;
        display(QStringLiteral("Optimization: Tolerance = ") + formatTolerance(mean / 10.0));
        largest = 0.0;
        rotated = false;
        for (int o = 1; o < k; ++o) {
            for (int q = o + 1; q <= k; ++q) {
                if (cancelled())
                    return;
                double A = 0, B = 0, C = 0, D = 0;
                for (int i = 1; i <= n; ++i) {
                    const double x = L(i, o), y = L(i, q);
                    const double ui = x * x - y * y;
                    const double vi = 2.0 * x * y;
                    A += ui;
                    B += vi;
                    C += ui * ui - vi * vi;
                    D += ui * vi;
                }
                D *= 2.0;
                const double num = D - 2.0 * A * B / n;
                const double den = C - (A * A - B * B) / n;
                // The angle by quadrant; a zero denominator gives +-pi/2 (or 0), never a division by 0.
                double angle;
                if (den == 0.0)
                    angle = num > 0 ? std::numbers::pi / 2 : num < 0 ? -std::numbers::pi / 2 : 0.0;
                else {
                    angle = std::atan(num / den);
                    if (den < 0)
                        angle += num >= 0 ? std::numbers::pi : -std::numbers::pi;
                }
                const double phi = angle / 4.0;
                if (std::fabs(phi) >= kTolerance) {
                    largest = std::max(largest, std::fabs(angle));
                    rotated = true;
                    const double c = std::cos(phi), s = std::sin(phi);
                    for (int i = 1; i <= n; ++i) {
                        const double x = L(i, o), y = L(i, q);
                        L(i, o) = c * x + s * y;
                        L(i, q) = c * y - s * x;
                    }
                }
            }
        }
    }
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= k; ++j)
            L(i, j) *= h[std::size_t(i)];
    // Sign: the three smallest and three largest loadings x 10000 (rounded) decide.
    std::vector<long long> scaled(static_cast<std::size_t>(n));
    for (int j = 1; j <= k; ++j) {
        for (int i = 1; i <= n; ++i)
            scaled[std::size_t(i - 1)] = std::llround(L(i, j) * 10000.0);
        std::sort(scaled.begin(), scaled.end());
        const int t = std::min(3, n);
        long long sum = 0;
        for (int i = 0; i < t; ++i)
            sum += scaled[std::size_t(i)] + scaled[std::size_t(n - 1 - i)];
        if (sum < 0)
            for (int i = 1; i <= n; ++i)
                L(i, j) = -L(i, j);
    }
}

bool FactorAnalysis::saveToFile(const QString& fileName) const
{
    QString text;
    for (int i = 1; i <= n_; ++i)
        text += names.value(i) + QLatin1Char('\t');
    text += QStringLiteral("Eigenvalue\tPctVar\r\n");
    for (int j = 1; j <= k_; ++j) {
        for (int i = 1; i <= n_; ++i)
            text += fixed4(loading(i, j)) + QLatin1Char('\t');
        text += fixed4(eigenvalue(j)) + QLatin1Char('\t') + fixed4(varianceShare(j)) + QStringLiteral("\r\n");
    }
    return WriteFileAtomically(fileName, text.toUtf8());
}

} // namespace vx
