#pragma once

/// Whether `value` is a good number for geometric computation: a finite double (neither NaN nor
/// an infinity). A box whose extremity fails this test stands for nothing and meets nothing.
bool KyrMathIsAGoodNumber(double value);
