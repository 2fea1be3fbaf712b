/*
 * Reads the thread's CPU clock and picks a median from the figures gathered with it.
 */
#include "PassClock.h"

#include <algorithm>
#include <ctime>

double ThreadCpuNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    // Four values give index 2, the third smallest; nth_element puts that one in place without a
    // full sort.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}
