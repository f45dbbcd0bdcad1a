// The debugging aids of the orientation propagation, routed to a trace output.

#include "KyrVqA_Debug.h"

#include <cstdio>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqA_Cell.h"
#include "KyrVqA_Link.h"
#include "KyrVqA_Lower.h"
#include "KyrVqA_LowerTable.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"

namespace {
// Longest name kept by NameOf, without the terminator; snprintf cuts what goes beyond.
constexpr int kNameLength = 128;
constexpr int kConflictCode = 0x20007;

// Spreads a colour level of 0 to 15 over 0 to 255: 7 gives 119 and 15 gives 255.
int Scale(int colour) { return colour * 17; }

// Links hold only the tag of their lower cell, so the object is looked up in the table. A null
// link or an unknown tag answers null, which NameOf and the recolouring both accept.
KyrVqTopology* LowerOf(const KyrVqA_LowerTable& lowers, const KyrVqA_Link* link) {
  const KyrVqA_Lower* lower = link ? lowers.Find(link->lowerTag) : nullptr;
  return lower ? lower->lowerCell : nullptr;
}

std::string Colour(int red, int green, int blue) {
  return std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue);
}
}  // namespace

KyrVqA_Debug::KyrVqA_Debug(KyrOrxOutput& out, bool interactive)
    : out_(out), interactive_(interactive) {}

std::string KyrVqA_Debug::NameOf(const KyrVqTopology* topology) {
  if (!topology) return "null";
  char name[kNameLength + 1];
  std::snprintf(name, sizeof name, "%s_%d", topology->IsA(), topology->GetTag());
  return name;
}

void KyrVqA_Debug::SaveDump(const std::vector<Item>& items) {
  // Stored before the header line is written, so the printed dump number starts at 1.
  dumps_.push_back(items);
  out_ << "KyrVqA_Debug dump " << static_cast<int>(dumps_.size()) << " : "
       << static_cast<int>(items.size()) << " objects" << KyrOrxEndl;
  for (const Item& item : items)
    out_ << "  " << NameOf(item.topology) << " " << Colour(item.red, item.green, item.blue)
         << KyrOrxEndl;
}

void KyrVqA_Debug::Display(const std::string& text) {
  // Without interactive mode the text is dropped and the display count does not move.
  if (!interactive_) return;
  ++displayCount_;
  out_ << "KyrVqA_Debug display : " << text << KyrOrxEndl;
}

// Writes one line for the lower cell shared by the links, then, if it is an edge with a curve, one
// line per usable link at the middle of that edge. The colour arguments are levels of 0 to 15,
// scaled here, so callers must not scale them first.
void DrawConnection(KyrVqA_Debug* debug, const KyrVqA_Link* first, const KyrVqA_Link* second,
                    int red, int green, int blue, int mode, int n, const KyrVqA_Cell* cells,
                    const KyrVqA_LowerTable& lowers) {
  if (!debug || !debug->IsInteractive() || !first) return;
  KyrVqTopology* lower = LowerOf(lowers, first);
  if (!lower) return;
  const std::string colour = Colour(Scale(red), Scale(green), Scale(blue));
  const std::string suffix = " mode " + std::to_string(mode);
  debug->Display("symbol CHK " + KyrVqA_Debug::NameOf(lower) + " " + colour + suffix);

  KyrVqEdge* edge = lower->CastToEdge();
  KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  if (!curve) return;
  KyrCrvParam start, end, middle;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  // Halfway between the parameters of the two vertices, which need not be halfway along the length
  // of the edge.
  middle.SetParam(0.5, start, end);
  const KyrMathPoint point = curve->EvalPoint(middle);
  char at[96];
  std::snprintf(at, sizeof at, "(%g, %g, %g)", point.GetX(), point.GetY(), point.GetZ());
  for (const KyrVqA_Link* link : {first, second}) {
    // Either link may be unusable without stopping the other; the index is checked before it
    // reaches `cells`.
    if (!link || !cells || link->cellIndex < 0 || link->cellIndex >= n) continue;
    const KyrVqA_Cell& cell = cells[link->cellIndex];
    // The product is 1 or -1 only when the cell's orientation is decided. An undecided cell holds
    // 2, which gives 2 or -2 and leads to the dark red symbol instead.
    const int product = cell.orientation * link->orientation;
    const std::string name = KyrVqA_Debug::NameOf(cell.cell);
    if (product == 1 || product == -1)
      debug->Display(std::string("fixed edge from ") + at + " on " + name + " " + colour + suffix);
    else
      debug->Display(std::string("symbol at ") + at + " on " + name + " " + Colour(Scale(8), 0, 0) +
                     suffix);
  }
}

// The conflict is shown against the whole propagation: what was reached, with which
// orientation, and where the two uses that disagree meet.
void DumpOrientationConflict(bool display, KyrVqA_Debug* debug, int n, const KyrVqA_Cell* cells,
                             const KyrVqA_LowerTable& lowers, int frontEnd, int backStart,
                             const int* order, int cellA, int cellB, const KyrVqA_Link* linkA,
                             const KyrVqA_Link* linkB) {
  // Selects between two outcomes: the interactive one displays everything and ends by raising the
  // error, the other saves a dump, if there is a debug object, and returns normally. Callers must
  // handle both.
  const bool interactive = display && debug && debug->IsInteractive();
  const int white = Scale(15);
  std::vector<KyrVqA_Debug::Item> items;
  std::vector<KyrVqTopology*> cellObjects(n > 0 ? n : 0, nullptr);
  for (int i = 0; cells && i < n; ++i) {
    cellObjects[i] = cells[i].cell;
    // White is the starting colour, so cells that the propagation has not reached stay white in
    // the result.
    if (cells[i].cell) items.push_back({cells[i].cell, white, white, white});
  }
  for (int i = 0; i < lowers.Size(); ++i)
    if (KyrVqTopology* lower = lowers.At(i)->lowerCell)
      items.push_back({lower, white, white, white});
  if (interactive) {
    for (const auto& item : items) debug->Display("hide " + KyrVqA_Debug::NameOf(item.topology));
    for (const auto& item : items) debug->Display("show " + KyrVqA_Debug::NameOf(item.topology));
  }
  // Matches by address and changes every item with that object; a null topology changes nothing.
  // The colours expected here are already scaled, unlike those of DrawConnection.
  auto recolour = [&items](const KyrVqTopology* topology, int red, int green, int blue) {
    for (auto& item : items)
      if (topology && item.topology == topology) {
        item.red = red;
        item.green = green;
        item.blue = blue;
      }
  };
  // Green stands for orientation 1, blue for -1 and grey for undecided. In interactive mode it
  // also draws the connections of the cell.
  auto colourCell = [&](int index) {
    if (!cells || index < 0 || index >= n) return;
    const KyrVqA_Cell& cell = cells[index];
    if (cell.orientation == 1)
      recolour(cell.cell, 0, Scale(15), 0);
    else if (cell.orientation == -1)
      recolour(cell.cell, 0, 0, Scale(15));
    else
      recolour(cell.cell, Scale(7), Scale(7), Scale(7));
    if (!interactive) return;
    const KyrVqA_Link* link = cell.firstLink;
    if (!link) return;
    do {
      // Each pair of partner links is drawn from the cell with the smaller index only: between
      // cells 2 and 5, the visit of cell 2 draws it and that of cell 5 skips it.
      if (link->partner && index < link->partner->cellIndex)
        DrawConnection(debug, link, link->partner, 15, 15, 0, 0, n, cells, lowers);
      // The links form a ring, so the walk stops on returning to the first one; the null test also
      // ends an open chain.
      link = link->nextOfCell;
    } while (link && link != cell.firstLink);
  };
  // The reached cells occupy both ends of `order`: from `backStart` to the end, and from 0 up to
  // but excluding `frontEnd`. With n = 6, `frontEnd` = 2 and `backStart` = 4, positions 4, 5, 1, 0
  // are visited.
  for (int k = backStart; order && k < n; ++k) colourCell(order[k]);
  for (int k = frontEnd - 1; order && k >= 0; --k) colourCell(order[k]);
  // Done after the cells are coloured, so that nothing paints over the red of the lower cells in
  // conflict.
  recolour(LowerOf(lowers, linkA), Scale(15), 0, 0);
  recolour(LowerOf(lowers, linkB), Scale(15), 0, 0);

  if (!interactive) {
    if (debug) debug->SaveDump(items);
    return;
  }
  for (const auto& item : items)
    debug->Display("colour " + KyrVqA_Debug::NameOf(item.topology) + " " +
                   Colour(item.red, item.green, item.blue));
  // An index out of range is shown as "null" instead of being read from the array.
  debug->Display("conflict between " +
                 KyrVqA_Debug::NameOf(cellA >= 0 && cellA < n ? cellObjects[cellA] : nullptr) +
                 " and " +
                 KyrVqA_Debug::NameOf(cellB >= 0 && cellB < n ? cellObjects[cellB] : nullptr));
  DrawConnection(debug, linkA, linkB, 15, 0, 0, 0, n, cells, lowers);
  // Raised last, once the whole picture has been sent to the trace.
  KYR_THROW(KyrTopObjInternalError(kConflictCode));
}
