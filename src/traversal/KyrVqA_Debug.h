#pragma once

#include <string>
#include <vector>

class KyrOrxOutput;
class KyrVqA_LowerTable;
class KyrVqTopology;
struct KyrVqA_Cell;
struct KyrVqA_Link;

/// The debugging handle of an orientation propagation. It stands for the two debugging services
/// the propagation shows its conflicts with: the model-dump file and the interactive display.
/// This platform has neither; the handle routes both to a trace output:
///   - a model dump is kept in the handle (GetDumps) and written as the line
///     "KyrVqA_Debug dump <number> : <count> objects", then one line per object
///     "  <name> <red> <green> <blue>";
///   - with the interactive display on, each display step is written as one line beginning
///     "KyrVqA_Debug display : " (hide, show, symbol, fixed edge), and the display never waits.
/// Object names are the model class name and the object's tag ("KyrVqEdge_12"), at most 128
/// characters. Colours are on the display's 0 to 255 scale.
class KyrVqA_Debug {
 public:
  /// One object of a dump with its colour.
  struct Item {
    KyrVqTopology* topology;
    int red;
    int green;
    int blue;
  };

  /// A handle writing to `out` (not owned; it must outlive the handle), with the interactive
  /// display on when `interactive` is set.
  explicit KyrVqA_Debug(KyrOrxOutput& out, bool interactive = false);

  /// Whether the interactive display is on.
  bool IsInteractive() const { return interactive_; }
  /// The trace output of the handle.
  KyrOrxOutput& GetOutput() const { return out_; }

  /// Saves `items` as one model dump: kept, and written to the output.
  void SaveDump(const std::vector<Item>& items);
  /// The dumps saved so far, in order.
  const std::vector<std::vector<Item>>& GetDumps() const { return dumps_; }
  /// Writes one display step `text` to the output (nothing when the display is off).
  void Display(const std::string& text);
  /// The display steps written so far.
  int GetDisplayCount() const { return displayCount_; }

  /// The debug name of `topology`: its model class name, "_" and its tag; "null" for null.
  static std::string NameOf(const KyrVqTopology* topology);

 private:
  KyrOrxOutput& out_;
  bool interactive_;
  std::vector<std::vector<Item>> dumps_;
  int displayCount_ = 0;
};

/// Shows an orientation conflict met by PropagateOrientations between the cells at `cellA` and
/// `cellB` (indices in `cells`, n entries) through the links `linkA` and `linkB`. Every cell and
/// every shown lower cell of `lowers` is gathered white; the queued cells of `order` (the front
/// part up to `frontEnd`, excluded, and the back part from `backStart`) are coloured by
/// orientation: 1 green, -1 blue, undecided grey; the lower cells of the two links red.
/// Without `display`, or without `debug`, the list is saved as a model dump of `debug` (nothing
/// without a handle). With both, the display shows the list and every matched link
/// (DrawConnection, yellow), then the conflicting connection in red, and the model internal
/// error KyrTopObjInternalError 0x20007 is thrown.
void DumpOrientationConflict(bool display, KyrVqA_Debug* debug, int n, const KyrVqA_Cell* cells,
                             const KyrVqA_LowerTable& lowers, int frontEnd, int backStart,
                             const int* order, int cellA, int cellB, const KyrVqA_Link* linkA,
                             const KyrVqA_Link* linkB);

/// Draws on the interactive display of `debug` the connection of the links `first` and `second`
/// (either may be null) through their lower cell: the symbol "CHK" and the lower cell's name in
/// the colour (`red`, `green`, `blue`, each 0 to 15, multiplied by 17); when the lower cell is
/// an edge, a fixed edge from the middle of its parameter range on each of the two cells, or a
/// dark red symbol (8, 0, 0) on a cell whose orientation times the link's is not 1 or -1.
/// `mode` is written with each step. Nothing without a handle, with the display off, or when
/// the lower cell is unknown or not shown. `n` bounds the cell indices of the links.
void DrawConnection(KyrVqA_Debug* debug, const KyrVqA_Link* first, const KyrVqA_Link* second,
                    int red, int green, int blue, int mode, int n, const KyrVqA_Cell* cells,
                    const KyrVqA_LowerTable& lowers);
