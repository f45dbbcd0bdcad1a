#pragma once

#include <fstream>
#include <memory>

#include "KyrOrxPool.h"
#include "KyrUnicodeString.h"

class KyrBody;
class KyrOrxOutput;

/// The colours of a debug graph.
enum KyrtfoDebugGraphColor : int {
  KyrtfoDebugGraphColor_DarkOrange = 0,
  KyrtfoDebugGraphColor_Gold = 1,
  KyrtfoDebugGraphColor_Firebrick = 2,
  KyrtfoDebugGraphColor_ForestGreen = 3,
  KyrtfoDebugGraphColor_Lilac = 4,
  KyrtfoDebugGraphColor_Gainsboro = 5
};

/// A graph-description file in the DOT language, written while a live operation runs under the
/// model-dump debug switch "DebugGraph": one node per body of interest (a table with the body's
/// tag and name, its picture, optional extra text and link) and the edges the caller draws
/// between bodies. The file is "<record directory>\DebugGraph[_<log name>][_<scenario>].dot";
/// the statements are written as they come, the node descriptions when the graph is deleted,
/// which completes the file.
class KyrtfoDebugGraph {
 public:
  KYR_DECLARE_POOL();

  /// Opens the graph file and writes "graph G {". The switch "DebugGraph" off, or a file that
  /// cannot be opened, raise the invalid-internal-data error.
  KyrtfoDebugGraph();
  /// Writes the background line, the node descriptions and "}", and closes the file.
  virtual ~KyrtfoDebugGraph();
  KyrtfoDebugGraph(const KyrtfoDebugGraph&) = delete;
  KyrtfoDebugGraph& operator=(const KyrtfoDebugGraph&) = delete;

  /// Writes the node identifier of `body`: its tag, followed by `index` when 0 or more (nothing
  /// for a null body).
  void AddNode(KyrBody* body, int index);
  /// Writes "--".
  void AddEdge();
  /// Writes ";" and a line end.
  void AddEOL();
  /// Adds the description of the node of `body` (nothing for a null body): a box filled in
  /// `fill`, bordered in `border`, with the body's tag and name, its picture, `extra` and, with
  /// `link`, a link row. The switch "DebugGraph" off raises the invalid-internal-data error.
  void AddNodeConfig(KyrBody* body, KyrtfoDebugGraphColor fill, KyrtfoDebugGraphColor border,
                     KyrUnicodeString extra, KyrUnicodeString* link, int index);
  /// The name written for `color` ("darkorange", "gold", "firebrick3", "forestgreen",
  /// "#cfa0e9", "gainsboro"); empty for any other value.
  static KyrUnicodeString GetStrFromColor(KyrtfoDebugGraphColor color);

  /// The path of the graph file of the present settings (empty when the record directory is not
  /// known).
  static KyrUnicodeString GetFileName();

 private:
  void InitGraphFile();
  KyrOrxOutput& Out(int line);

  std::unique_ptr<std::ofstream> file_;
  std::unique_ptr<KyrOrxOutput> output_;
  KyrUnicodeString nodeConfigurations_;
};
