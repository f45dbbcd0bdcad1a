/*
 * Writes bodies and their links as an undirected graph in the Graphviz dot language. The
 * constructor opens the file and writes the graph's opening; AddNode, AddEdge and AddEOL then
 * write their pieces straight to it, so the caller makes a link by calling node, edge, node, end
 * of line in that order. AddNodeConfig only gathers the node descriptions in memory. The
 * destructor writes them after the links and closes the graph, so the file is complete only once
 * the object is destroyed.
 */
#include "KyrtfoDebugGraph.h"

#include <cstdint>
#include <string>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrVq_NOrx.h"
#include "KyrtfoUtilTrace.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrtfoDebugGraph, kyrorxPoolTEMP, 4)

namespace {

[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoDebugGraph", line), "KyrtfoDebugGraph",
           line);
}

bool SwitchOn() { return KyrVq_NOrx::GetDebug("DebugGraph", "", 0) != nullptr; }

// A null body or one without implementation gives the text "0".
std::string TagText(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  return std::to_string(impl ? static_cast<uint32_t>(impl->GetTag()) : 0u);
}

// The index follows the tag directly: tag 12 with index 3 gives "123", and a negative index gives
// "12". AddNode and AddNodeConfig must get the same body and index, or the description belongs to
// another node.
std::string NodeId(KyrBody* body, int index) {
  std::string id = TagText(body);
  if (index >= 0) id += std::to_string(index);
  return id;
}

}  // namespace

KyrtfoDebugGraph::KyrtfoDebugGraph() {
  nodeConfigurations_ = KyrUnicodeString();
  InitGraphFile();
}

KyrtfoDebugGraph::~KyrtfoDebugGraph() {
  if (output_) {
    *output_ << "graph [bgcolor="
             << "\""
             << "#F4F5F6"
             << "\""
             << "]"
             << "\n";
    *output_ << nodeConfigurations_.CastToCharPtr() << "\n";
    *output_ << "}"
             << "\n";
    output_->Flush();
  }
  // The output writes into the stream that file_ owns, so it goes first.
  output_.reset();
  file_.reset();
}

KyrUnicodeString KyrtfoDebugGraph::GetFileName() {
  const std::string directory = KyrVq_NOrx::GetRecordDirectory();
  // The empty name tells InitGraphFile that there is nowhere to write.
  if (directory.empty()) return KyrUnicodeString();
  std::string name = directory + "/DebugGraph";
  if (KyrOrxDebugAvailable())
    if (const char* log = KyrMathDebug::_stringGetEnv("Nox_LOG_NAME"))
      name += std::string("_") + log;
  // With directory "/tmp", log name "a" and scenario "b" the result is "/tmp/DebugGraph_a_b.dot".
  // The scenario is cut to 255 characters; each missing part is left out with its underscore.
  if (const char* scenario = KyrOrxIsUnderNox::GetScenarioName())
    name += "_" + std::string(scenario).substr(0, 255);
  name += ".dot";
  return KyrUnicodeString(name.c_str());
}

void KyrtfoDebugGraph::InitGraphFile() {
  if (!SwitchOn()) Fail(__LINE__);
  const KyrUnicodeString name = GetFileName();
  if (name.IsNull()) Fail(__LINE__);
  // Truncates, so a later graph with the same name replaces the earlier file.
  file_ = std::make_unique<std::ofstream>(name.CastToCharPtr(), std::ios::out | std::ios::trunc);
  if (!*file_) {
    file_.reset();
    Fail(__LINE__);
  }
  output_ = std::make_unique<KyrOrxOutput>(*file_);
  *output_ << "graph G {"
           << "\n";
}

KyrOrxOutput& KyrtfoDebugGraph::Out(int line) {
  // The caller passes its own line number, so the error points at the method that was called
  // without an output.
  if (!output_) Fail(line);
  return *output_;
}

void KyrtfoDebugGraph::AddNode(KyrBody* body, int index) {
  KyrOrxOutput& out = Out(__LINE__);
  if (!body) return;
  out << NodeId(body, index);
}

// The dot operator for an undirected link, which fits the "graph" keyword written at the opening.
void KyrtfoDebugGraph::AddEdge() { Out(__LINE__) << "--"; }

void KyrtfoDebugGraph::AddEOL() {
  Out(__LINE__) << ";"
                << "\n";
}

void KyrtfoDebugGraph::AddNodeConfig(KyrBody* body, KyrtfoDebugGraphColor fill,
                                     KyrtfoDebugGraphColor border, KyrUnicodeString extra,
                                     KyrUnicodeString* link, int index) {
  if (!body) return;
  // The picture of the body that the node shows, named after its tag; the photo is taken while
  // the dump key of its name ("DebugGraph") is on.
  TFOTraceCreateBodyPhoto(*body, KyrUnicodeString("DebugGraph"), KyrtfoUtilTrace::ImageNameByTag,
                          nullptr, 460);
  KyrUnicodeString bodyName;
  KyrBodyGetName(body, bodyName);
  // The switch is tested again for each description: turning it off after the file was opened
  // raises here.
  if (!SwitchOn()) Fail(__LINE__);
  const std::string q = "\"";
  const std::string tag = TagText(body);
  std::string text = NodeId(body, index);
  // The label opens with "<" and not a quote, which makes dot read it as an HTML-like table.
  text += " [shape=box, style=filled, fillcolor=white, label=<<TABLE BORDER=" + q + "0" + q;
  if (link) text += " HREF=" + q + link->CastToCharPtr() + q;
  text += "><TR><TD";
  text += " bgcolor=" + q + GetStrFromColor(fill).CastToCharPtr() + q;
  text += "><FONT>Body : " + tag + " | Name : " + bodyName.CastToCharPtr() + "</FONT></TD></TR>";
  if (link)
    text += "<TR><TD bgcolor=" + q + "gainsboro" + q + ">" + q + "Right Click" + q + " and " + q +
            "Copy the Link" + q + " to get the OrxReplay</TD></TR>";
  // The image is named by the tag alone, so nodes of one body with different indices show the same
  // picture. The extra text lands between the last row and the table's end, so it has to consist
  // of whole table rows.
  text += "<TR><TD><IMG SRC= " + q + tag + ".jpg" + q + " /></TD></TR>" + extra.CastToCharPtr();
  text += "</TABLE>>\n";
  text += " color=" + q + GetStrFromColor(border).CastToCharPtr() + q + "];\n";
  // Kept for the destructor, because writing it now could land in the middle of an unfinished
  // link.
  nodeConfigurations_.Append(KyrUnicodeString(text.c_str()));
}

KyrUnicodeString KyrtfoDebugGraph::GetStrFromColor(KyrtfoDebugGraphColor color) {
  switch (color) {
    case KyrtfoDebugGraphColor_DarkOrange:
      return "darkorange";
    case KyrtfoDebugGraphColor_Gold:
      return "gold";
    case KyrtfoDebugGraphColor_Firebrick:
      return "firebrick3";
    case KyrtfoDebugGraphColor_ForestGreen:
      return "forestgreen";
    case KyrtfoDebugGraphColor_Lilac:
      return "#cfa0e9";
    case KyrtfoDebugGraphColor_Gainsboro:
      return "gainsboro";
  }
  // Reached for a value outside the listed colours, which gives an empty colour attribute.
  return "";
}
