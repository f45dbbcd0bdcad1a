#pragma once

/// The performance counter of the application performance tracker.

/// The number of counter ticks in one millisecond: the frequency of the system's monotonic
/// high-resolution clock divided by 1000. Always positive.
double KyrAPTTicksPerMillisecond();

/// The current value of the counter, in ticks of the same clock; it never goes back.
long long KyrAPTCurrentTicks();
