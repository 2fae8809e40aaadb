// Factor analysis by principal components (see FactorAnalysis.h). Eigen reduces the matrix to tridiagonal
// form; the implicit QL iteration finds every eigenvalue of that form and records its plane rotations
// instead of applying them to a full matrix of eigenvectors, so that only the eigenvectors asked for are
// formed afterwards: the rotations in reverse on unit vectors, then the Householder reflections. With 30
// factors of 2,000 variables that replaces two passes of n^3 operations by one of n^2 k.
#include "topics/FactorAnalysis.h"

#include "common/files/AtomicFile.h"
#include "topics/TopicRunState.h"

#include <Eigen/Core>
#include <Eigen/Eigenvalues>

#include <QCoreApplication>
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
        return QCoreApplication::translate("FactorAnalysis", "Running topic extraction routine - ")
            + QString::number(percent, 'f', 1) + QLatin1Char('%');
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

    // Selection sort of the eigenvalues, largest first, their positions going with them; on equal values
    // the later position wins.
    void sortEigenDescending(int n, std::vector<double>& d, std::vector<int>& position)
    {
        for (int i = 1; i < n; ++i) {
            int best = i;
            for (int j = i + 1; j <= n; ++j)
                if (d[j] >= d[best])
                    best = j;
            if (best != i) {
                std::swap(d[i], d[best]);
                std::swap(position[std::size_t(i)], position[std::size_t(best)]);
            }
        }
    }

} // namespace

// QL with implicit shifts on the tridiagonal form (d diagonal 1..n, e(i) the element between rows i - 1
// and i). Each sweep's rotations go to `rotations` as (c, s) pairs, rotation t of a sweep acting on rows
// top - t and top - t + 1; `sweeps` holds (top, count) per sweep.
FactorAnalysis::Outcome FactorAnalysis::diagonaliseByQl(std::vector<double>& d, std::vector<double>& e,
    std::vector<double>& rotations, std::vector<std::pair<int, int>>& sweeps)
{
    const int n = n_;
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
            sweeps.emplace_back(m - 1, 0);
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
                rotations.push_back(c);
                rotations.push_back(s);
                ++sweeps.back().second;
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

FactorAnalysis::Outcome FactorAnalysis::computeEigen(
    std::vector<double>& d, std::vector<double>& vectors, int vectorCount)
{
    const int n = n_;
    const int k = vectorCount < 0 || vectorCount > n ? n : vectorCount;
    if (display(percentText(0.0)))
        return Outcome::Cancelled;
    const std::size_t w = stride();
    d.assign(w, 0.0);
    if (n == 0) {
        vectors.assign(w, 0.0);
        return Outcome::Done;
    }
    Eigen::MatrixXd a(n, n);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            a(i - 1, j - 1) = correlation(i, j);
    // The reduction reads the lower triangle of the symmetric matrix.
    Eigen::Tridiagonalization<Eigen::MatrixXd> tridiagonal(a);
    a.resize(0, 0);
    if (display(percentText(40.0)))
        return Outcome::Cancelled;
    std::vector<double> e(w, 0.0);
    for (int i = 1; i <= n; ++i)
        d[std::size_t(i)] = tridiagonal.diagonal()(i - 1);
    for (int i = 2; i <= n; ++i)
        e[std::size_t(i)] = tridiagonal.subDiagonal()(i - 2);
    std::vector<double> rotations;
    std::vector<std::pair<int, int>> sweeps;
    const Outcome outcome = diagonaliseByQl(d, e, rotations, sweeps);
    if (outcome != Outcome::Done)
        return outcome;
    std::vector<int> position(w);
    for (int i = 0; i <= n; ++i)
        position[std::size_t(i)] = i;
    sortEigenDescending(n, d, position);

    // The eigenvectors of the tridiagonal form, one per column: the unit vector of the eigenvalue's
    // position, taken back through the rotations in reverse order (each transposed), rows contiguous.
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor> z
        = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>::Zero(n, k);
    for (int j = 0; j < k; ++j)
        z(position[std::size_t(j + 1)] - 1, j) = 1.0;
    std::size_t next = rotations.size();
    for (auto sweep = sweeps.rbegin(); sweep != sweeps.rend(); ++sweep) {
        const int top = sweep->first;
        for (int t = sweep->second - 1; t >= 0; --t) {
            next -= 2;
            const double c = rotations[next], s = rotations[next + 1];
            // Rows i and i + 1 (from 1) are rows i - 1 and i of z.
            double* z0 = z.row(top - t - 1).data();
            double* z1 = z.row(top - t).data();
            for (int col = 0; col < k; ++col) {
                const double x0 = z0[col], x1 = z1[col];
                z0[col] = c * x0 + s * x1;
                z1[col] = c * x1 - s * x0;
            }
        }
    }
    rotations = {};
    // Then through the reduction's reflections: the eigenvectors of the matrix, every component negated.
    const Eigen::MatrixXd v = tridiagonal.matrixQ() * z;
    const std::size_t k1 = std::size_t(k) + 1;
    vectors.assign(w * k1, 0.0);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= k; ++j)
            vectors[std::size_t(i) * k1 + std::size_t(j)] = -v(i - 1, j - 1);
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
    const Outcome outcome = computeEigen(values, vectors, k_);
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
            const double v = vectors[std::size_t(i) * k1 + std::size_t(j)];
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
        display(
            QCoreApplication::translate("FactorAnalysis", "Optimization: Tolerance = ") + formatTolerance(mean / 10.0));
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
