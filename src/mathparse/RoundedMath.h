// The formula language's elementary functions, computed here instead of by
// the C library, whose last bit differs between platforms (glibc, MinGW's,
// emscripten's). Each is worked out in double-double arithmetic (about 106
// bits, plain IEEE double operations, no fused multiply-add) and rounded to
// the nearest double once, so every platform gives the same bits: the
// correctly rounded result but for inputs within 2^-100 of a halfway point.
#pragma once

namespace kv::rounded {

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Log(double x);
double Log2(double x);

}  // namespace kv::rounded
