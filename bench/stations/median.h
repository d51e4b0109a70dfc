// The median of a benchmark's repeated samples.
#pragma once

#include <QVector>

#include <algorithm>

inline double median(QVector<double> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    const int n = pValues.size();
    if (n == 0)
        return 0;
    return n % 2 ? pValues[n / 2] : (pValues[n / 2 - 1] + pValues[n / 2]) / 2;
}
