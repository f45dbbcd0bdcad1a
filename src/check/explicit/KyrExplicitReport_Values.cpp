// The value types of an explicit-check report (one per value, from the kind and the number of
// values) and its value information (the labelled values shown to users).

#include <cmath>
#include <initializer_list>
#include <vector>

#include "KyrExplicitReport.h"
#include "KyrOrxCheckAnomalyValueInfo.h"
#include "KyrVqExplicitCheckServices.h"

namespace {

// Builds a type list, checking nothing: the layouts below give one type per value when the
// values have the form the check writes.
class Layout {
 public:
  void Add(std::initializer_list<short> types) {
    for (short t : types) types_.push_back(t);
  }
  // A count of zero or less adds nothing, so differences such as n - 2 with a single value need no
  // test of their own below.
  void Repeat(std::initializer_list<short> group, int times) {
    for (int k = 0; k < times; ++k) Add(group);
  }
  const std::vector<short>& Types() const { return types_; }

 private:
  std::vector<short> types_;
};

// Reads a count stored among the doubles and cuts off its fraction. Positions run from 1; one
// outside the list reads as 0, so values that end early give no groups instead of a read past the
// end.
int IntegerAt(const KyrRawColldouble& values, int position) {
  return position >= 1 && position <= values.Size() ? static_cast<int>(values[position]) : 0;
}

// Kind 60: after the two leading values, groups of start arc, end arc, point count m and m
// points of three coordinates.
void WavyCurveLayout(const KyrRawColldouble& values, Layout& layout) {
  layout.Add({44, 94});
  const int groups = IntegerAt(values, 2);
  int p = 3;
  // The group count comes from the report itself, so the loop also stops when a group's three
  // leading values no longer fit.
  for (int g = 0; g < groups && p + 2 <= values.Size(); ++g) {
    const int points = IntegerAt(values, p + 2);
    layout.Add({92, 93, 91});
    layout.Repeat({3, 4, 5}, points);
    // With m = 2 a group takes 3 + 6 = 9 positions: the first fills 3 to 11 and the next starts at
    // 12.
    p += 3 + 3 * points;
  }
}

// Kind 65: U isos (count at value 3), then the count of V isos and the V isos; an iso is its
// parameter, its point count m and m points of three coordinates.
void WavySurfaceLayout(const KyrRawColldouble& values, Layout& layout) {
  layout.Add({44, 96, 103});
  // The lambda moves p by reference, so after the U isos it stands on the count of V isos. One U
  // iso of two points fills positions 4 to 11 and leaves p at 12.
  int p = 4;
  auto isos = [&](int count) {
    for (int k = 0; k < count && p + 1 <= values.Size(); ++k) {
      const int points = IntegerAt(values, p + 1);
      layout.Add({1, 91});
      layout.Repeat({3, 4, 5}, points);
      p += 2 + 3 * points;
    }
  };
  isos(IntegerAt(values, 3));
  if (p > values.Size()) return;
  const int vIsos = IntegerAt(values, p);
  layout.Add({104});
  ++p;
  isos(vIsos);
}

}  // namespace

// Turns the kind and the number of values into type numbers, which GetValueInfo later uses to
// recognise the values. Nothing here compares the number of types with n: values that don't fit
// the layout leave two lists of different lengths, and GetValueInfo answers those with an empty
// result.
void KyrExplicitReport::ComputeValueTypes() {
  const int n = values_.Size();
  // Types already present are kept, so a second call does not append them twice.
  if (n <= 0 || types_.Size() != 0 || kind_ < 2 || kind_ > 119) return;
  // Kinds 22 to 24 and 38 to 40 get types only under this setting; otherwise their type list stays
  // empty and GetValueInfo shows nothing for their values.
  const bool old = KyrVqExplicitCheckServices::Is_KyrExplicitCheck_DiscontinuityGxOldBehavior();
  Layout l;
  switch (kind_) {
    case 2: case 3: l.Add({8, 16}); break;
    // The first two values are fixed and the other n - 2 share type 12: five values give 10, 11,
    // 12, 12, 12.
    case 4: l.Add({10, 11}); l.Repeat({12}, n - 2); break;
    case 10: l.Repeat({1, 2, 3, 4, 5, 6, 7, 12, 16}, n / 9); break;
    case 11: l.Repeat({1, 2, 3, 4, 5}, n / 5); break;
    // The last value stands apart from the groups of six: n = 13 gives (13 - 1) / 6 = 2 groups and
    // the closing 16. The division drops a partial group, so n = 14 still gives 13 types and the
    // counts differ.
    case 12: l.Repeat({1, 2, 3, 4, 5, 13}, (n - 1) / 6); l.Add({16}); break;
    case 13: l.Add({17, 18}); break;
    case 14: l.Add({19, 20}); break;
    case 15: case 18: l.Add({30, 30, 29, 29, 27, 28}); break;
    case 16: l.Add({21, 24, 22, 23, 25}); break;
    case 17: l.Add({19, 20, 26}); break;
    case 19: l.Repeat({32}, n); break;
    case 20: l.Repeat({34}, n); break;
    case 21: l.Add({35, 36, 37}); break;
    case 22: if (old) { l.Add({16}); l.Repeat({39, 8}, (n - 1) / 2); } break;
    case 23: if (old) { l.Add({40, 41}); l.Repeat({39, 14}, (n - 2) / 2); } break;
    case 24: if (old) { l.Add({42, 43, 44}); l.Repeat({39, 45}, (n - 3) / 2); } break;
    case 25: l.Add({16}); l.Repeat({8}, n - 1); break;
    case 26: l.Add({40, 41}); l.Repeat({14}, n - 2); break;
    case 27: l.Add({42, 43, 44}); l.Repeat({45}, n - 3); break;
    case 28: l.Add({10, 11}); l.Repeat({39, 12}, (n - 2) / 2); break;
    case 30: l.Add({16, 48, 49, 50}); break;
    case 33: l.Add({48, 49, 50}); break;
    case 34: l.Add({51, 52, 54}); l.Repeat({53}, n - 3); break;
    case 35: l.Add({16, 55}); l.Repeat({8}, n - 2); break;
    case 36: l.Add({40, 41, 56, 55}); l.Repeat({14}, n - 4); break;
    case 37: l.Add({42, 43, 44, 55}); l.Repeat({45}, n - 4); break;
    case 38:
      // Six leading values, then five per group: n = 16 gives (16 - 6) / 5 = 2 groups.
      // GetValueInfo reads fixed positions from this order, so the two must change together.
      if (old) { l.Add({16, 55, 57, 59, 58, 60}); l.Repeat({8, 61, 62, 61, 62}, (n - 6) / 5); }
      break;
    case 39:
      if (old) {
        // Two more leading values than kind 38, which moves the face limits to positions 5 to 8.
        l.Add({40, 41, 63, 55, 57, 59, 58, 60});
        l.Repeat({14, 61, 62, 61, 62}, (n - 8) / 5);
      }
      break;
    case 40:
      if (old) {
        l.Add({42, 43, 44, 55, 57, 59, 58, 60});
        l.Repeat({45, 61, 62, 61, 62}, (n - 8) / 5);
      }
      break;
    case 41: l.Add({64, 48, 49, 65}); l.Repeat({61, 62, 50}, (n - 4) / 3); break;
    case 42: case 43: case 44: l.Add({16, 70}); break;
    case 45: case 119: l.Add({16}); l.Repeat({70}, n - 1); break;
    case 46: l.Add({40}); l.Repeat({14, 1, 2, 1, 2}, (n - 1) / 5); break;
    case 47: l.Add({71}); l.Repeat({72}, n - 1); break;
    case 48: l.Add({10, 82}); l.Repeat({61, 62, 83}, (n - 2) / 3); break;
    case 49: l.Add({13, 101, 3, 4, 5, 16}); break;
    case 50: l.Add({10, 11, 12}); break;
    case 51: l.Add({16}); l.Repeat({8}, n - 1); break;
    case 52: l.Add({79}); break;
    case 53: l.Add({80}); break;
    case 54: l.Add({76, 74, 77, 75, 78, 75}); break;
    case 55: l.Repeat({81}, n); break;
    case 56: l.Add({16}); l.Repeat({61, 62}, (n - 1) / 2); break;
    case 57: l.Add({40}); l.Repeat({14}, n - 1); break;
    case 58: l.Add({16, 8}); break;
    case 59: l.Add({10, 11}); l.Repeat({61, 62, 12}, (n - 2) / 3); break;
    // Groups of this kind vary in length, so the layout follows the counts among the values
    // instead of dividing n.
    case 60: WavyCurveLayout(values_, l); break;
    case 61: l.Add({99, 100}); break;
    case 62: l.Add({84, 85, 86, 87, 10}); l.Repeat({61, 62, 14, 88}, (n - 5) / 4); break;
    case 63: l.Add({89, 10}); l.Repeat({61, 62, 1, 2, 90}, (n - 2) / 5); break;
    case 64: l.Repeat({61, 62}, n / 2); break;
    case 65: WavySurfaceLayout(values_, l); break;
    case 118: l.Repeat({102}, n); break;
    default: break;
  }
  for (short t : l.Types()) types_.Append(t);
}

namespace {

// Reads the values and types of a report by 1-based position.
class Reader {
 public:
  // Holds references only, so the report's lists must outlive the reader.
  Reader(const KyrRawColldouble& values, const KyrListValShort& types)
      : values_(values), types_(types) {}
  int Count() const { return types_.Size(); }
  // Does no range check, unlike Is: callers keep i between 1 and Count().
  double Value(int i) const { return values_[i]; }
  bool Is(int i, int type) const { return i >= 1 && i <= types_.Size() && types_[i] == type; }

 private:
  const KyrRawColldouble& values_;
  const KyrListValShort& types_;
};

using Info = KyrOrxCheckAnomalyValueInfo;
using Infos = KyrListValKyrOrxCheckAnomalyValueInfo;

// Appends the entry `label` = value i when position i has `type` (0: no test).
void AddTyped(Infos& infos, const Reader& r, const char* label, int i, int type) {
  // A position past the end or a value of another type drops the entry silently, so the user sees
  // no label rather than a wrong one.
  if (i <= r.Count() && (type == 0 || r.Is(i, type))) infos.Append(Info(label, r.Value(i)));
}

// Type 0 has no special meaning here, unlike in AddTyped: the position must carry exactly this
// type.
void AddSubTyped(Info& parent, const Reader& r, const char* label, int i, int type) {
  if (i <= r.Count() && r.Is(i, type)) parent.AppendSubValueInfo(Info(label, r.Value(i)));
}

// Groups of `size` values from position `start`, each an entry `label` = k (counted from 1)
// whose sub-entries are the labelled, typed values of the group.
void AddGroups(Infos& infos, const Reader& r, const char* label, int start, int size,
               const std::vector<std::pair<const char*, int>>& members) {
  int k = 1;
  // Only whole groups are read. From start 7 with size 5 and 16 values, groups begin at 7 and 12,
  // and 17 ends the loop.
  for (int p = start; p + size - 1 <= r.Count(); p += size, ++k) {
    Info group(label, static_cast<double>(k));
    // The members must number at least `size` and follow the order of the values. A type that
    // doesn't match leaves out that sub-entry, but the group is still listed.
    for (int m = 0; m < size; ++m) AddSubTyped(group, r, members[m].first, p + m, members[m].second);
    infos.Append(group);
  }
}

}  // namespace

// Empties infos, then fills it for the kinds listed below; other kinds give an empty list. When
// there are values, ComputeValueTypes must have run first, since the types are not computed here.
void KyrExplicitReport::GetValueInfo(KyrListValKyrOrxCheckAnomalyValueInfo& infos) const {
  infos = Infos();
  const int n = values_.Size();
  // From here on, a position valid for the values is valid for the types too. A report with
  // neither passes, which the entry for kinds 5, 6, 8 and 9 relies on.
  if (n != types_.Size()) return;
  const Reader r(values_, types_);
  switch (kind_) {
    case 2: case 3:
      if (n == 2 && r.Is(1, 8) && r.Is(2, 16)) {
        infos.Append(Info("Computed gap", r.Value(1)));
        infos.Append(Info("Max permissible gap", r.Value(2)));
      }
      break;
    case 4:
      if (n >= 3) {
        infos.Append(Info("Min permissible length", r.Value(1)));
        // The maximum is listed only when it exceeds the minimum: 0.1 and 5 give both labels, 0.1
        // and 0 the minimum alone.
        if (r.Value(2) > r.Value(1)) infos.Append(Info("Max permissible length", r.Value(2)));
        std::vector<double> lengths;
        for (int i = 3; i <= n; ++i) lengths.push_back(r.Value(i));
        infos.Append(Info("Degenerated length", lengths));
      }
      break;
    case 5: case 6: case 8: case 9:
      if (n == 0) infos.Append(Info("No value info", std::vector<double>()));
      break;
    case 11:
      if (n % 5 == 0)
        AddGroups(infos, r, "Twisted Position", 1, 5,
                  {{"Parameter U", 1}, {"Parameter V", 2}, {"Position X", 3}, {"Position Y", 4},
                   {"Position Z", 5}});
      break;
    case 12:
      if (n % 6 == 1) {
        int k = 1;
        // The bound n - 1 keeps the closing threshold out of the groups: with n = 13 they start at
        // 1 and 7, and value 13 is left for the last label.
        for (int p = 1; p + 5 <= n - 1; p += 6, ++k) {
          Info group("Position", static_cast<double>(k));
          const std::pair<const char*, int> members[] = {
              {"Parameter U", 1}, {"Parameter V", 2}, {"Position X", 3},
              {"Position Y", 4},  {"Position Z", 5},  {"Computed radius", 13}};
          for (int m = 0; m < 6; ++m) AddSubTyped(group, r, members[m].first, p + m, members[m].second);
          infos.Append(group);
        }
        AddTyped(infos, r, "Min permissible curvature radius", n, 16);
      }
      break;
    case 22:
      if (n >= 3) {
        AddTyped(infos, r, "Max permissible gap", 1, 16);
        // Pairs of arc index and gap follow the threshold; with n = 5 they begin at 2 and 4.
        for (int p = 2; p + 1 <= n; p += 2) {
          if (!r.Is(p, 39)) continue;
          Info arc("Gap arc index", r.Value(p));
          AddSubTyped(arc, r, "Detected gap", p + 1, 8);
          infos.Append(arc);
        }
      }
      break;
    case 23:
      if (n >= 4) {
        AddTyped(infos, r, "Min permissible angle", 1, 40);
        AddTyped(infos, r, "Max permissible angle", 2, 41);
        for (int p = 3; p + 1 <= n; p += 2) {
          if (!r.Is(p, 39)) continue;
          Info arc("G1 discontinuity arc index", r.Value(p));
          AddSubTyped(arc, r, "Detected angle", p + 1, 14);
          infos.Append(arc);
        }
      }
      break;
    case 25: case 35:
      if (n >= 2) {
        AddTyped(infos, r, "Max permissible gap", 1, 16);
        // Kind 35 has a value of type 55 between the threshold and the gaps, which is passed over.
        const int start = kind_ == 35 && r.Is(2, 55) ? 3 : 2;
        std::vector<double> gaps;
        for (int i = start; i <= n; ++i)
          if (r.Is(i, 8)) gaps.push_back(r.Value(i));
        if (!gaps.empty()) infos.Append(Info("Computed gap", gaps));
      }
      break;
    case 38: case 39: {
      const bool g0 = kind_ == 38;
      // Must match the number of leading values that ComputeValueTypes lays out, since the groups
      // start right after them.
      const int head = g0 ? 6 : 8;
      if (n < head) break;
      if (g0) {
        AddTyped(infos, r, "Max permissible gap", 1, 16);
      } else {
        AddTyped(infos, r, "Min permissible angle", 1, 40);
        AddTyped(infos, r, "Max permissible angle", 2, 41);
      }
      // This is 3 for kind 38 and 5 for kind 39.
      const int f = head - 3;  // position of "Face min U"
      AddTyped(infos, r, "Face min U", f, 57);
      AddTyped(infos, r, "Face max U", f + 1, 59);
      AddTyped(infos, r, "Face min V", f + 2, 58);
      AddTyped(infos, r, "Face max V", f + 3, 60);
      AddGroups(infos, r, g0 ? "Gap number" : "G1 discontinuity number", head + 1, 5,
                {{g0 ? "Computed gap" : "Detected angle", g0 ? 8 : 14},
                 {"Patch U index", 61},
                 {"Patch V index", 62},
                 {"Next Patch U index", 61},
                 {"Next Patch V index", 62}});
      break;
    }
    case 45: case 119:
      if (n >= 2) {
        AddTyped(infos, r, "Min permissible tolerance", 1, 16);
        // Faces are numbered by position, value 2 being face 1. A value that isn't of type 70
        // still gives a face entry, without a contact.
        for (int i = 2; i <= n; ++i) {
          Info face("Embedded face number", static_cast<double>(i - 1));
          if (r.Is(i, 70)) {
            const double v = r.Value(i);
            // The contact is a code held as a double, hence the comparison within 0.1. Anything
            // but 1 or 2, such as 0, gets the last label.
            const char* contact = std::fabs(v - 1.0) < 0.1   ? "Partial overalapping"
                                  : std::fabs(v - 2.0) < 0.1 ? "Exact overalapping"
                                                             : "Direct intersection";
            face.AppendSubValueInfo(Info(contact, std::vector<double>()));
          }
          infos.Append(face);
        }
      }
      break;
    case 48:
      if (n >= 3) {
        AddTyped(infos, r, "Min permissible length", 1, 10);
        // Value 2, of type 82, gets no label, so the groups start at 3.
        AddGroups(infos, r, "Degenerated patch number", 3, 3,
                  {{"Patch U index", 61}, {"Patch V index", 62}, {"Computed patch length", 83}});
      }
      break;
    case 49:
      if (n == 6) {
        AddTyped(infos, r, "Computed curvature radius", 1, 13);
        AddTyped(infos, r, "Computed at curve parameter value", 2, 101);
        AddTyped(infos, r, "Computed at curve position X Coord", 3, 3);
        AddTyped(infos, r, "Computed at curve position Y Coord", 4, 4);
        AddTyped(infos, r, "Computed at curve position Z Coord", 5, 5);
        AddTyped(infos, r, "Min permissible curvature radius", 6, 16);
      }
      break;
    default:
      break;
  }
}
