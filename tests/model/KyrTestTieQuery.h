#pragma once

// The pieces of the tests that ask a cell the same query through its public interface and
// through its own member and compare the answers written out.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrCrvParam.h"
#include "KyrMathVector.h"
#include "KyrSurParam.h"
#include "KyrTopSharpness.h"

namespace KyrTestTie {

/// What a query gives, written out: pointers, flags and numbers in one line.
class Answer {
 public:
  template <typename T>
  Answer& operator<<(const T& value) {
    out_ << value << ' ';
    return *this;
  }
  Answer& operator<<(const KyrTopSharpness& s) { return *this << s.sharpness << s.convexity; }
  Answer& operator<<(const KyrCrvParam& p) { return *this << p.GetParam(); }
  Answer& operator<<(const KyrSurParam& p) { return *this << p.GetU() << p.GetV(); }
  Answer& operator<<(const KyrMathVector& v) { return *this << v.GetX() << v.GetY() << v.GetZ(); }
  std::string str() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

/// One query of the interface on a `Scene`: `ask` writes the answer of the interface when
/// `viaInterface`, else that of the cell's member, for the same arguments.
template <class Scene>
struct QueryRow {
  const char* name;
  std::function<void(const Scene&, bool viaInterface, Answer&)> ask;
};

template <class Scene>
std::ostream& operator<<(std::ostream& os, const QueryRow<Scene>& row) {
  return os << row.name;
}

/// The name of a row's test: the letters and digits of the row's name.
struct LettersAndDigitsOfName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    std::string name;
    for (char ch : std::string(info.param.name))
      if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
  }
};

}  // namespace KyrTestTie
