// The lists of the model cells that the engine holds as cutting a face, an edge inside a face
// or a vertex inside a face, and the report of what a vertex cuts, borders and holds.

#include <algorithm>
#include <vector>

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdVertex.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopologicalOperator_Traced.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrTopologicalOperatorTrace::Traced;

namespace {

// Appends the model cell of each content of `contents` (may be null), in order; a dead content
// or one without model cell is the internal error.
void AppendModelCells(const KyrSubdArrayOccurenceP* contents, KyrListPtrKyrCell& cells) {
  // An occurrence without a content array simply has nothing cutting it.
  if (!contents) return;
  for (int i = 0; i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    // The cells appended before a bad content stay in the list when this throws.
    if (!KyrSubdOccurence::IsLive(content)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrCell* cell = content->GetClassItf();
    if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
    cells.Append(cell);
  }
}

}  // namespace

void KyrTopologicalOperator::DumpCutting(KyrFace* face, KyrListPtrKyrCell& cells) {
  // A null argument is a silent no-op in the overloads that fill a list; the vertex report further
  // down throws instead.
  if (!face) return;
  Traced([&] {
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrSubdFaceSurface* engine = vqFace ? vqFace->GetSubdFace() : nullptr;
    if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError(0x2000d);
    // The cells are added to whatever the caller's list already holds.
    AppendModelCells(engine->GetLowerDimContents(), cells);
  });
}

void KyrTopologicalOperator::DumpCutting(KyrFace* face, KyrEdge* edge, KyrListPtrKyrCell& cells) {
  if (!face || !edge) return;
  Traced([&] {
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdge* engine = vqEdge->GetSubdEdge(face, 2);
    // When the edge has no occurrence of its own for this face, it is looked up among the edges
    // cutting the face. The check below covers both sources.
    if (!engine) engine = KyrSubdCuttingFindCuttingEdge(face, edge);
    if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError(0x2000d);
    // Contents of the edge's own dimension come first, then those of lower dimension, so the list
    // is grouped in that order.
    AppendModelCells(engine->GetIsoDimContents(), cells);
    AppendModelCells(engine->GetLowerDimContents(), cells);
  });
}

void KyrTopologicalOperator::DumpCutting(KyrFace* face, KyrVertex* vertex,
                                         KyrListPtrKyrCell& cells) {
  if (!face || !vertex) return;
  Traced([&] {
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
    // The vertex's occurrences at the ends of the edge curves of the face's loops, whichever
    // engine face of the model face the loop belongs to.
    KyrSubdArrayOccurenceP occurrences(4);
    vqVertex->GetSubdVertices(face, occurrences);
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = occurrences[i];
      // A dead occurrence is passed over, where the face and edge overloads throw, because the
      // vertex may have other occurrences that still answer.
      if (!KyrSubdOccurence::IsLive(occurrence)) continue;
      // Nothing is filtered, so a vertex cutting two of the occurrences appears twice in the list.
      AppendModelCells(occurrence->GetIsoDimContents(), cells);
    }
  });
}

// Prints one block for the vertex, going through its occurrences and telling whether each borders
// an edge or cuts another cell, then repeats the report for each vertex found cutting this one.
void KyrTopologicalOperator::DumpCutting(KyrVertex* vertex) {
  KyrVqVertex* vqVertex = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
  // The bordered edges are gathered during the loop and printed after it, so that their lines
  // stand together. The cutting vertices are also needed once the traced block is over.
  std::vector<KyrVqCell*> bordered;
  std::vector<KyrVqCell*> cutting;
  auto& out = KyrOrxOutput::GetOut();
  Traced([&] {
    const int tag = vqVertex->GetTag();
    out << "DUMP Vertex de Tag : " << tag << "\n";
    KyrSubdArrayMemVertexP& occurrences = vqVertex->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdVertex* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdOccurence* container = occurrence->HasContainer();
      // Tested before the container, so an occurrence that bounds an edge is reported as bordering
      // even if it also has a container.
      if (KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex()) {
        KyrSubdEdge* edge = bounding->GetEdge();
        KyrVqCell* model = edge ? edge->GetClass() : nullptr;
        if (!model) KyrSubdBlockThrowInternalError(0x2000d);
        // An edge is listed once even if two occurrences bound it, as on a closed edge that starts
        // and ends at this vertex. First-met order is kept.
        if (std::find(bordered.begin(), bordered.end(), model) == bordered.end())
          bordered.push_back(model);
        out << "\n";
      } else if (!container) {
        out << "   - ERROR : SubdVertex ne borde aucune arete, et n'est pas coupant.\n";
      } else {
        out << "   - coupant dans : ";
        KyrVqCell* model = container->GetClass();
        if (!model) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdEdge* edge = nullptr;
        // The container is a vertex (0) or an edge (1), and any other dimension is an error. Both
        // cases must yield an edge, since the face is reached through that edge's loop.
        switch (occurrence->GetContainerDimension()) {
          case 0: {
            out << "Vertex de Tag : " << model->GetTag();
            KyrSubdBoundingVertex* holder = container->CastToBoundingVertex();
            edge = holder ? holder->GetEdge() : nullptr;
            break;
          }
          case 1:
            out << "Edge de Tag : " << model->GetTag();
            edge = container->CastToEdge();
            break;
          default:
            KyrSubdBlockThrowInternalError(0x20006);
        }
        if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqLoop* loop = edge->ReturnLoop();
        // Three outcomes are printed below: the tag of the face, a loop without a face, or no loop
        // at all. The last two do not stop the report.
        KyrSubdBoundingFace* face = loop ? loop->RetrieveFace() : nullptr;
        KyrVqCell* faceModel = face ? face->GetClass() : nullptr;
        if (faceModel)
          out << " par rapport a la face de Tag : " << faceModel->GetTag() << "\n";
        else if (loop)
          out << " : ERROR : Loop de Tag : " << loop->GetTag() << " n'a pas de face.\n";
        else
          out << " : pas de Loop associee.\n";
      }
      // Done for every occurrence, whichever branch it took above. Unlike the bordered edges, the
      // cutting vertices are not filtered for duplicates.
      if (const KyrSubdArrayOccurenceP* contents = occurrence->GetIsoDimContents()) {
        for (int k = 0; k < contents->GetCount(); ++k) {
          KyrSubdOccurence* content = (*contents)[k];
          KyrVqCell* model = content ? content->GetClass() : nullptr;
          if (!model) KyrSubdBlockThrowInternalError(0x2000d);
          cutting.push_back(model);
        }
      }
    }
    for (KyrVqCell* edge : bordered)
      out << "   - bordant l'Edge de Tag : " << edge->GetTag() << "\n";
    if (cutting.empty()) {
      out << "Aucun autre Vertex n'est coupant dans ce Vertex.\n";
      out << "Fin de DUMP du Vertex de Tag : " << tag << ".\n";
      out << "\n";
      // Leaves the lambda only; the loop after it then has nothing to visit.
      return;
    }
    out << "Liste des Vertices coupant dans le Vertex de Tag : " << tag << " : \n";
    for (KyrVqCell* other : cutting) out << "   - Vertex de Tag : " << other->GetTag() << "\n";
  });
  // Runs after the traced block has ended, so each nested report follows this one complete and
  // never lands in the middle of it.
  for (KyrVqCell* other : cutting) DumpCutting(static_cast<KyrVertex*>(other->GetInterface()));
}
