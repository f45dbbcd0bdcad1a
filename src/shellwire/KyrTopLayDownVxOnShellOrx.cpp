// The lay-down of vertices on a shell: options, the covered-faces error and the run.

#include "KyrTopLayDownVxOnShellOrx.h"

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrNewTopoSearchPointOnFaces.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopOpInError.h"
#include "KyrTopToolsCreateDomains.h"
#include "TopologicalBasic.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

// The diagnosis and the thrown error are both built from this key and the catalogue below, so both
// name the same message.
const char* const kCoveredFacesError = "TopOpInHybOpInvalidKeepRemoveInput_ERR_6606";
const char* const kCatalogue = "KyrTopologicalOperators";

// The extension of the vertex lay-down: the platform's run reaches the lay-down itself.
class KyrTopLayDownVxOnShellExt : public KyrExtTopOperator {
 public:
  // The run arrives here with the operator known only by its base type. The cast finds the
  // lay-down again, and its return code (0 or 99) is passed on unchanged.
  int RunOperator() override {
    auto* op = dynamic_cast<KyrTopLayDownVxOnShellOrx*>(GetTopOperator());
    if (!op) KyrSubdBlockThrowInternalError();
    return op->RunLayDown();
  }
};

// The base constructor takes a reference, so a null pointer needs a real object to stand behind
// it. The empty one is static and is never deleted, so the reference stays valid.
const KyrTopData& DataOrEmpty(const KyrTopData* data) {
  static const KyrTopData* none = new KyrTopData();  // kept
  return data ? *data : *none;
}

// Answers -1 for a null domain or one without implementation. That value equals none of the
// dimensions tested below (0 for a vertex, 2 for a shell), so such a domain is refused or skipped.
short LowDimension(KyrDomain* domain) {
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  return vq ? vq->GetLowDimension() : -1;
}

// Whether `cell` is one of the cells of `body`.
bool BodyHolds(KyrBody* body, KyrCell* cell) {
  // Cells are compared by pointer in a list that counts from 1. A null body or a null cell answers
  // false, which makes SetCoveredFaces treat the face as foreign.
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq || !cell) return false;
  KyrListPtrKyrCell cells;
  vq->GetAllCells(cells, -1);
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i] == cell) return true;
  return false;
}

// Does nothing for a null body, or for one without implementation or container.
void RemoveFromFactory(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (KyrOrxContainer* container = vq ? vq->GetContainer() : nullptr) container->Remove(vq);
}

KyrMathBox BoxOf(KyrVqTopology* topology) {
  KyrMathBox box;
  if (topology) topology->GetBoundingBox(box);
  return box;
}

}  // namespace

const KyrOrxVirtualMetaClass* KyrTopLayDownVxOnShell::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopLayDownVxOnShell", KyrTopOperator::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopLayDownVxOnShell::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopLayDownVxOnShell::KyrTopLayDownVxOnShell(KyrGeoFactory* factory, const KyrTopData& data)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, new KyrTopLayDownVxOnShellExt()) {}

KyrTopLayDownVxOnShell::~KyrTopLayDownVxOnShell() = default;

KyrTopLayDownVxOnShell* KyrCreateTopLayDownVxOnShell(KyrGeoFactory* factory, KyrTopData* data,
                                                     KyrBody* vertexBody, KyrBody* shellBody) {
  try {
    // The error is caught by reference and rethrown with a bare throw, so the source set on it
    // travels with the original error object.
    return new KyrTopLayDownVxOnShellOrx(factory, data, vertexBody, shellBody);
  } catch (KyrError& error) {
    error.SetSource("KyrTopLayDownVxOnShell", __LINE__);
    throw;
  }
}

void KyrComputeAndThrowErrorForCoveredFaces(KyrGeoFactory* factory,
                                            KyrSoftwareConfiguration* configuration,
                                            KyrCell* cell) {
  // This body exists only to give the error a place to point at. It is not removed here, because
  // the diagnosis that leaves with the error refers to it.
  KyrBody* body = factory ? factory->CreateBody(1, "KyrComputeAndThrowErrorForCoveredFaces")
                          : nullptr;
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  if (body) {
    KyrListPtrKyrCell cells;
    cells.Append(cell);
    KyrRawCollint orientations;
    KyrTopData data(configuration, nullptr);
    KyrTopToolsCreateDomains* domains =
        KyrCreateTopCreateDomains(body, cells, orientations, nullptr, data);
    if (domains) {
      // The operator is released on both paths. If its run fails, that error leaves in place of
      // the covered-faces error.
      try {
        domains->Run();
      } catch (KyrError&) {
        domains->Release();
        throw;
      }
      domains->Release();
    }
  }
  auto* diagnosis = new KyrOrxDiagnosis(kCoveredFacesError, kCatalogue);
  KyrListPtrKyrBody locations, inputs;
  // Without a body the error is still thrown, only with an empty list of locations.
  if (body) locations.Append(body);
  diagnosis->SetLocationWithInputBodies(locations, inputs);
  KyrListPtrKyrOrxDiagnosis diagnoses;
  diagnoses.Append(diagnosis);
  KyrTopOpInError error(kCoveredFacesError, kCatalogue);
  error.SetDiagnosisList(diagnoses);
  KYR_THROW(error);
}

const KyrOrxVirtualMetaClass* KyrTopLayDownVxOnShellOrx::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopLayDownVxOnShellOrx", KyrTopLayDownVxOnShell::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopLayDownVxOnShellOrx::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopLayDownVxOnShellOrx::KyrTopLayDownVxOnShellOrx(KyrGeoFactory* factory, KyrTopData* data,
                                                     KyrBody* vertexBody, KyrBody* shellBody)
    : KyrTopLayDownVxOnShell(factory, DataOrEmpty(data)),
      _ShellBody(shellBody),
      _VertexBody(vertexBody) {
  _Tolerance = factory ? factory->GetResolution() : 0.0;
}

KyrTopLayDownVxOnShellOrx::~KyrTopLayDownVxOnShellOrx() {
  // GetResult is what marks the result as taken. A body nobody asked for since the last run is
  // still owned here and would otherwise stay in the factory.
  if (_Result && !_ResultTaken) RemoveFromFactory(_Result);
  _Result = nullptr;
  _CoveredFaces.RemoveAll();
}

void KyrTopLayDownVxOnShellOrx::SetCoveredFaces(KyrListPtrKyrFace* faces) {
  if (!faces || _CoveredFaces.Size() != 0 || faces->Size() == 0)
    KyrSubdBlockThrowInternalError();
  // The flag is separate from the list and goes up before any face is examined. RunLayDown reads
  // the flag, not the list size, to decide whether the search is restricted.
  _CoveredFacesGiven = 1;
  for (int i = 1; i <= faces->Size(); ++i) {
    KyrFace* face = (*faces)[i];
    if (face && BodyHolds(_ShellBody, face)) {
      _CoveredFaces.Append(face);
      continue;
    }
    // This call does not return, so the loop ends at the first refused face. A null face takes
    // this path too.
    KyrComputeAndThrowErrorForCoveredFaces(GetFactory(), GetSoftwareConfiguration(), face);
  }
}

void KyrTopLayDownVxOnShellOrx::SetVertexDomain(KyrDomain* domain) {
  // Passing null clears the choice, and the run then goes back to the vertices of the vertex body.
  // A domain of another dimension is only reported here, but RunLayDown refuses it.
  if (domain && LowDimension(domain) != 0) KyrOrxnull(__FILE__, __LINE__);
  _VertexDomain = domain;
}

KyrBody* KyrTopLayDownVxOnShellOrx::GetResult() {
  _ResultTaken = 1;
  return _Result;
}

// Collects the vertices, then the shells near them, and searches the nearest face point for each
// vertex. Each hit becomes a new vertex in _Result and a creation entry in a local journal, which
// is handed over at the end.
int KyrTopLayDownVxOnShellOrx::RunLayDown() {
  KyrTopData data;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return 99;
  }
  KyrTopBooleanOperator* boolean = nullptr;
  KyrOrxJournalList* local = nullptr;
  try {
    GetTopData(data);
    KyrOrxJournalList* journal = data.GetJournal();
    // On a second run, an earlier result that was never taken is dropped from the factory. One
    // that was taken belongs to the caller and is left alone.
    if (_Result && !_ResultTaken) RemoveFromFactory(_Result);
    _Result = factory->CreateBody(1, "KyrTopLayDownVxOnShellOrx");
    _ResultTaken = 0;
    boolean = KyrCreateTopBooleanOperator(factory, &data, _Result);
    if (!boolean) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    const int level =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_SmartDuplicate_LyingOnLinks")
                      : 0;
    // Creations are gathered in this list first and reach the caller's journal only once every
    // vertex has been handled.
    local = new KyrOrxJournalList(configuration);
    const double tolerance = GetTolerance();

    // The vertices and their common box.
    std::vector<KyrVqVertex*> vertices;
    KyrMathBox all;
    // A vertex domain is expected to hold its vertex as its first cell, and anything else raises
    // the internal error. The common box grows with each vertex and serves as the coarse filter
    // for shells.
    auto takeDomain = [&](KyrDomain* domain) {
      KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
      auto* vertex = vq ? dynamic_cast<KyrVqVertex*>(vq->GetCellImpl(1)) : nullptr;
      if (!vertex) KyrSubdBlockThrowInternalError();
      vertices.push_back(vertex);
      all.AddInside(BoxOf(vq));
    };
    // A single vertex domain takes precedence over the vertex body. In the body, domains that are
    // not vertices are skipped without error.
    if (_VertexDomain) {
      if (LowDimension(_VertexDomain) != 0) KyrSubdBlockThrowInternalError();
      takeDomain(_VertexDomain);
    } else if (_VertexBody) {
      for (int i = 1; i <= _VertexBody->GetNbDomains(); ++i)
        if (LowDimension(_VertexBody->GetDomain(i)) == 0) takeDomain(_VertexBody->GetDomain(i));
    }

    // The candidate shells: shells of the body near the vertices, and the shells of the
    // volumes of its lumps near them.
    std::vector<KyrVqShell*> candidates;
    // A target shell becomes the only candidate and skips the coarse box test. It still has to
    // pass the test against each vertex's own box.
    if (_TargetShell) {
      if (LowDimension(_TargetShell) != 2) KyrSubdBlockThrowInternalError();
      candidates.push_back(KyrOrxTopologyImpl::GetImplementVqShell(_TargetShell));
    } else if (KyrVqBody* shells =
                   _ShellBody ? KyrOrxTopologyImpl::GetImplementVqBody(_ShellBody) : nullptr) {
      KyrVqBodyIterator it(shells);
      for (int i = 1; i <= shells->GetDomains()->Size(); ++i) {
        KyrVqDomain* domain = it.NextBodyDomain();
        // This filter is coarse because it uses the box around all the vertices. With vertices at
        // x = 0 and x = 10 and a tolerance of 0.1, a shell spanning x = 4 to 5 can pass here, yet
        // the per-vertex test below drops it for both.
        if (!domain || !BoxOf(domain).Intersects(all, tolerance)) continue;
        if (domain->GetLowDimension() == 2) {
          candidates.push_back(dynamic_cast<KyrVqShell*>(domain));
        } else if (domain->GetLowDimension() == 3) {
          while (KyrVqVolume* volume = it.NextVolumeInLump()) {
            if (!BoxOf(volume).Intersects(all, tolerance)) continue;
            short location = 0;
            // The iterator keeps its own position, so the shell walk is rewound for each volume
            // before its shells are read.
            it.RewindShellInVolume();
            while (KyrVqShell* shell = it.NextShellInVolume(location))
              if (BoxOf(shell).Intersects(all, tolerance)) candidates.push_back(shell);
          }
        }
      }
    }

    const bool covered = _CoveredFacesGiven == 1;
    // Covered faces are honoured only from this version level on. Below it, a run with covered
    // faces skips the whole loop and lays down no vertex.
    if (!covered || level >= KyrOrxVersionLevel_Posage_MultiWire) {
      for (KyrVqVertex* vertex : vertices) {
        KyrListPtrKyrFace faces;
        if (covered) {
          // The covered faces replace the candidate shells entirely: each vertex searches all of
          // them, with no box test and whatever the target shell.
          for (int f = 1; f <= _CoveredFaces.Size(); ++f) faces.Append(_CoveredFaces[f]);
        } else {
          const KyrMathBox vertexBox = BoxOf(vertex);
          for (KyrVqShell* shell : candidates) {
            if (!shell || !BoxOf(shell).Intersects(vertexBox, tolerance)) continue;
            for (int f = 1; f <= shell->GetNbFaces(); ++f)
              faces.Append(static_cast<KyrFace*>(shell->GetCellImpl(f)->GetInterface()));
          }
        }
        // No face within reach: the vertex is not laid down.
        if (faces.Size() == 0) continue;
        KyrSurParam surface;
        int index = 0;
        KyrCrvParam curve;
        KyrEdge* edge = nullptr;
        // The search receives a pointer to its tolerance, so each vertex starts from a fresh copy
        // and cannot inherit a changed value.
        double searchTolerance = tolerance;
        auto* vertexItf = static_cast<KyrVertex*>(vertex->GetInterface());
        KyrNewTopoSearchPointOnFaces(factory, &data, faces, vertexItf, surface, index, curve,
                                     edge, &searchTolerance);
        // The index counts from 1 in the list built for this vertex, which may mix faces of
        // several shells. It starts at 0, and a vertex whose search leaves it there gets no new
        // vertex.
        if (index > 0) {
          boolean->SetCreationBody(_Result);
          KyrVertex* made = nullptr;
          // The curve parameter is passed only together with an edge. Without one, the point is
          // laid down inside the face.
          boolean->LayDownPointOnFace(surface, faces[index], edge ? &curve : nullptr, edge,
                                      _ShellBody, made);
          if (made) {
            KyrListPtrKyrCell around;
            TopologicalBasic::GetBnddCells(made, _ShellBody, around);
            // The toolbox lays the point down as a vertex lying on the face (or on its edge),
            // which the shell's own cells do not bound: the cell around it is then the face it
            // was laid down on.
            if (around.Size() == 0) around.Append(faces[index]);
            // The input vertex comes first among the parents, then the cells around the new one. A
            // point inside face F thus gives the parents {input vertex, F}.
            KyrListPtrKyrIOrxObject parents;
            parents.Append(vertexItf);
            for (int c = 1; c <= around.Size(); ++c)
              if (around[c] != made) parents.Append(around[c]);
            local->ReportCreation(parents, made);
          }
        }
        // The toolbox may end up with a creation body other than _Result. Its domains are then
        // added to _Result, so that the single result body holds every new vertex.
        KyrBody* creation = boolean->GetCreationBody();
        if (creation && creation != _Result)
          for (int d = 1; d <= creation->GetNbDomains(); ++d)
            _Result->AddDomainWithLocation(creation->GetDomain(d), 3);
      }
    }

    KyrTopJournalTools tools(local, _Result, nullptr);
    tools.AddInputBody(_ShellBody);
    tools.ReplaceOperandes();
    if (journal)
      journal->InsertJournal(local);
    else
      delete local;
    // Either branch above has settled what becomes of the list, so the pointer is cleared and the
    // handler below cannot delete it again.
    local = nullptr;
  } catch (KyrError& error) {
    // A failed run drops its local journal and releases the boolean operator before rethrowing.
    // _Result stays in the member as not taken, so the next run or the destructor removes it.
    delete local;
    KyrSubdBooleanOperators::CleanTemporaryBoolean(_VertexBody, 0);
    KyrSubdBooleanOperators::CleanTemporaryBoolean(_ShellBody, 0);
    if (boolean) boolean->Release();
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  if (boolean) boolean->Release();
  return 0;
}
