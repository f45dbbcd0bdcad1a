// Sharpness records of the edges of faces, bodies and factories: the global answer of each
// interface and its check along the edge.

#include "KyrSharpnessRecord.h"

#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSharpnessRecordSteps.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"

KyrGemSharpness::KyrGemSharpness(KyrEdge* edge, KyrFace* face1, short orientation1,
                                 KyrFace* face2, short orientation2, KyrBody* body,
                                 KyrShell* shell)
    : edge_(edge),
      face1_(face1),
      face2_(face2),
      orientation1_(orientation1),
      orientation2_(orientation2),
      body_(body),
      shell_(shell) {}

// The sample array is the one allocation a record makes and frees; a copied pointer would be
// deleted twice, hence the deleted copy operations.
KyrGemSharpness::~KyrGemSharpness() { delete[] samples_; }

// A record whose edge has no implementation gets key 0. The table uses the key just to narrow the
// search, so records sharing a key are still told apart by IsEqual.
uint32_t KyrGemSharpness::GetKey() const {
  KyrVqEdge* edge = edge_ ? KyrOrxTopologyImpl::GetImplementVqEdge(edge_) : nullptr;
  return edge ? static_cast<uint32_t>(edge->GetPersistentTag()) : 0u;
}

int KyrGemSharpness::IsEqual(const KyrGemSharpness* other) const {
  if (!other || other->edge_ != edge_) return 0;
  // The two faces may come in either order, so (A, B) and (B, A) on one edge are the same
  // interface.
  const bool samePair = (face1_ == other->face1_ && face2_ == other->face2_) ||
                        (face1_ == other->face2_ && face2_ == other->face1_);
  if (!samePair) return 0;
  // The product keeps just whether the two faces are oriented alike: (1, -1) and (-1, 1) both give
  // -1 and match, while (1, 1) gives 1 and does not match them.
  return orientation1_ * orientation2_ == other->orientation1_ * other->orientation2_ ? 1 : 0;
}

int KyrGemSharpness::CompareSharpInterface(const KyrGemSharpness* a, const KyrGemSharpness* b) {
  // The order of the two tests matters: with both records null the first one answers 0.
  if (!a) return 0;
  if (!b) return 1;
  return a->IsEqual(b) ? 0 : 1;
}

void KyrGemSharpness::EvalGlobal(KyrShell* shell) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edge_);
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  auto* configuration = new KyrSoftwareConfiguration();
  {
    // The inner block ends the life of `data` before the configuration it was built on is
    // released.
    KyrTopData data(configuration);
    edge->GetGlobalSharpness(&data, face1_, face2_, global_, nullptr, shell, 1, 0, &static_,
                             kKyrSharpnessHalfDegree);
  }
  configuration->Release();
}

void KyrGemSharpness::EvalLocal(KyrShell* shell, double param, KyrSharpnessSample& sample) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edge_);
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    // The edge returns the angle and writes the sharpness through an argument, so this one call
    // fills both fields; the ratio is set by Run.
    sample.angle = edge->GetLocalSharpness(&data, KyrCrvParam(param), face1_, face2_,
                                           sample.sharpness, nullptr, shell,
                                           kKyrSharpnessHalfDegree);
  }
  configuration->Release();
}

// The evaluation steps shared with the sharpness contexts: the faces go into the shell, the
// global answer, the samples spread over the whole edge, the verdict, the faces out again.
int KyrGemSharpness::Run(KyrShell* shell, int samples) {
  if (!shell || !edge_ || !face1_ || !face2_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // The stored verdict depends on the requested sample count alone, not on the shell: a second
  // call with another shell and the same count evaluates nothing.
  if (computed_ && sampleCount_ == samples) return verdict_ ? 1 : 0;
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  if (!vqShell) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // The evaluations below need both faces in the shell. They are taken out again after success and
  // in the catch block, so that the shell does not pass these faces on to the next evaluation.
  vqShell->AddCell(face1_, orientation1_);
  vqShell->AddCell(face2_, orientation2_);
  try {
    EvalGlobal(shell);
    globalDone_ = 1;

    // The pointer and the count are reset before the new allocation; if that throws, the
    // destructor finds null instead of an array already freed.
    delete[] samples_;
    samples_ = nullptr;
    sampleCount_ = 0;
    // A count of zero or less takes no samples, and the verdict then rests on the global answer:
    // smooth gives 1, sharp gives 0 because no sample confirms it.
    const int count = samples > 0 ? samples : 0;
    if (count > 0) samples_ = new KyrSharpnessSample[count];
    KyrCrvParam start;
    KyrCrvParam end;
    edge_->GetVerticesParamsOnEdgeCurve(&start, &end);
    for (int k = 0; k < count; ++k) {
      // The samples run from the start vertex to the end vertex: ratio k / (n - 1), a single
      // sample at the start.
      const float ratio =
          count == 1 ? 0.0f : static_cast<float>(k) * (1.0f / static_cast<float>(count - 1));
      KyrCrvParam param;
      // With five samples the ratios are 0, 0.25, 0.5, 0.75 and 1 of the way between the two
      // vertex parameters, which need not start at zero.
      param.SetParam(static_cast<double>(ratio), start, end);
      // Two samples use the vertex parameters themselves, without interpolation.
      if (count == 2) param = k == 0 ? start : end;
      samples_[k].ratio = ratio;
      EvalLocal(shell, param.GetParam(), samples_[k]);
    }
    samplesDone_ = 1;
    // The verdict needs the global answer and the complete array, so it comes last; computed_
    // follows it, and a first evaluation that throws leaves the record not computed.
    verdict_ = KyrSharpnessVerdict(global_, samples_, count);
    computed_ = 1;
    sampleCount_ = samples;
  } catch (...) {
    vqShell->RemoveCell(face1_, 0);
    vqShell->RemoveCell(face2_, 0);
    throw;
  }
  vqShell->RemoveCell(face1_, 0);
  vqShell->RemoveCell(face2_, 0);
  return computed_ && verdict_ ? 1 : 0;
}

// A smooth answer must hold at each sample, whereas a sharp one needs at least one sharp sample of
// its own convexity and none of the opposite.
unsigned char KyrSharpnessVerdict(const KyrTopSharpness& global, const KyrSharpnessSample* samples,
                                  int count) {
  if (global.sharpness == KyrTopSharpness::kSmooth) {
    for (int k = 0; k < count; ++k) {
      // Both the classification and the angle must agree: a sample classified smooth with an angle
      // of -0.01 still fails, since 0.01 exceeds about 0.0087.
      if (samples[k].sharpness.sharpness != KyrTopSharpness::kSmooth ||
          std::fabs(samples[k].angle) > kKyrSharpnessHalfDegree)
        return 0;
    }
    return 1;
  }
  if (global.sharpness != KyrTopSharpness::kSharp) return 0;
  int sharp = 0;
  int convex = 0;
  int concave = 0;
  for (int k = 0; k < count; ++k) {
    // Samples that are not sharp are passed over, so a sharp edge that flattens out in places can
    // still be confirmed.
    if (samples[k].sharpness.sharpness != KyrTopSharpness::kSharp) continue;
    ++sharp;
    if (samples[k].sharpness.convexity == KyrTopSharpness::kConvex) ++convex;
    if (samples[k].sharpness.convexity == KyrTopSharpness::kConcave) ++concave;
  }
  if (sharp == 0) return 0;
  // For a convex global answer, three convex and two smooth samples give 1; turning one of the
  // smooth samples concave gives 0.
  if (global.convexity == KyrTopSharpness::kConvex) return concave == 0 && convex > 0 ? 1 : 0;
  if (global.convexity == KyrTopSharpness::kConcave) return convex == 0 && concave > 0 ? 1 : 0;
  return 0;
}

// Collection ------------------------------------------------------------------------------------

void KyrSharpnessCollectPairs(KyrBody* body, unsigned char keepBody, const KyrSharpnessMaker& make) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  std::vector<KyrFace*> faces(4, nullptr);
  for (KyrCell* cell : edges) {
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
    if (!vqEdge) continue;
    // The buffer goes back to four null entries for each edge, matching the capacity passed to the
    // first call, even if an earlier edge enlarged it.
    faces.assign(4, nullptr);
    int count = KyrTopTools::GetBnddFacesOnShell(edge, nullptr, body, faces.data(), 4);
    // The returned count can exceed the buffer. An edge with six faces gets six entries and a
    // second query, so that the loops below read just filled entries.
    if (count > 4) {
      faces.assign(count, nullptr);
      count = KyrTopTools::GetBnddFacesOnShell(edge, nullptr, body, faces.data(), count);
    }
    if (count < 2) continue;
    for (int i = 0; i < count; ++i) {
      const short sideI = vqEdge->GetMatterSide(faces[i]);
      if (sideI == 2) continue;
      // Starting at i + 1 takes each unordered pair once: three usable faces give (0,1), (0,2) and
      // (1,2), so one edge can yield several interfaces.
      for (int j = i + 1; j < count; ++j) {
        const short sideJ = vqEdge->GetMatterSide(faces[j]);
        if (sideJ == 2) continue;
        KyrDomain* domainI[2] = {nullptr, nullptr};
        KyrDomain* domainJ[2] = {nullptr, nullptr};
        short orientI[2] = {0, 0};
        short orientJ[2] = {0, 0};
        const int nI = KyrTopTools::GetBoundedDomains(faces[i], body, domainI, orientI, 1);
        const int nJ = KyrTopTools::GetBoundedDomains(faces[j], body, domainJ, orientJ, 1);
        auto* shell = dynamic_cast<KyrShell*>(domainI[0]);
        short o1 = 1;
        short o2 = 1;
        KyrBody* keptBody = keepBody ? body : nullptr;
        // The shell stays null unless both faces lie in exactly one domain and it is the same
        // shell, so a record may carry a body without a shell.
        KyrShell* keptShell = nullptr;
        if (nI == 1 && nJ == 1 && shell && domainI[0] == domainJ[0]) {
          o1 = orientI[0];
          o2 = orientJ[0];
          keptShell = keepBody ? shell : nullptr;
        } else {
          o1 = sideI == 1 ? 1 : -1;
          o2 = sideJ == 1 ? 1 : -1;
          if (o1 * o2 != -1) o2 = -1;
        }
        make(edge, faces[i], o1, faces[j], o2, keptBody, keptShell);
      }
    }
  }
}

void KyrGemSharpness::GetSharpnesses(KyrBody* body, KyrHashTabKyrGemSharpness& table,
                                     unsigned char keepBody) {
  KyrSharpnessCollectPairs(body, keepBody,
                           [&table](KyrEdge* e, KyrFace* f1, short o1, KyrFace* f2, short o2,
                                    KyrBody* b, KyrShell* s) {
                             auto* record = new KyrGemSharpness(e, f1, o1, f2, o2, b, s);
                             // An interface met again, for example through a second body sharing
                             // the edge and faces, keeps its first record along with that record's
                             // body and shell; the newcomer is still owned here and must be
                             // deleted.
                             if (table.Find(record))
                               delete record;
                             else
                               table.Insert(record);
                           });
}

// The list is 1-based and must not be empty, as its first face supplies the factory. The caller
// has to remove the returned body from that factory.
KyrBody* KyrSharpnessBodyOfFaces(const KyrListPtrKyrFace& faces, const char* operatorName) {
  KyrVqCell* first = KyrOrxTopologyImpl::GetImplementVqCell(faces[1]);
  KyrGeoFactory* factory = first ? first->GetFactory() : nullptr;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrBody* body = factory->CreateBody(1, "Unknown");
  if (!body) return nullptr;
  KyrListPtrKyrCell cells;
  for (KyrFace* face : faces) cells.Append(face);
  KyrRawCollint orientations;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(body, cells, orientations, nullptr, 1, nullptr, configuration, 1);
  configuration->Release();
  try {
    if (tool) tool->Run();
  } catch (...) {
    if (tool) tool->Release();
    // On failure the unfinished body is removed before the exception goes on, since the caller
    // never receives a pointer to it.
    factory->Remove(KyrOrxTopologyImpl::GetImplementVqBody(body));
    throw;
  }
  if (tool) tool->Release();
  if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body))
    vq->Completed(0, operatorName, nullptr);
  return body;
}

void KyrGemSharpness::GetIsolatedFaces(const KyrListPtrKyrFace& faces,
                                       KyrHashTabKyrGemSharpness& table) {
  if (faces.Size() < 2) return;
  KyrBody* temporary = KyrSharpnessBodyOfFaces(faces, "KyrGemSharpness::GetIsolatedFaces");
  if (!temporary) return;
  // The records must not keep the body or its shells, because the temporary body is removed just
  // below while the records live on.
  GetSharpnesses(temporary, table, 0);
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(temporary);
  if (vq && vq->GetFactory()) vq->GetFactory()->Remove(vq);
}

void KyrGemSharpness::ComputeSharpness(KyrGeoFactory* factory, KyrBody* body,
                                       KyrHashTabKyrGemSharpness& table, int samples,
                                       KyrListPtrKyrGemSharpness& out,
                                       unsigned char onlyAmbiguous) {
  KyrSharpnessEvaluateAll<KyrGemSharpness>(
      factory, body, table.Records(), samples,
      [&out, onlyAmbiguous](KyrGemSharpness* record, int answer) {
        // An answer of 1 means that the samples confirm the global result, so such a record is
        // dropped when only ambiguous ones are wanted.
        if (onlyAmbiguous && answer == 1)
          delete record;
        else
          out.Append(record);
      });
  // By now the records are deleted or belong to `out`; clearing keeps the table from holding stale
  // pointers.
  table.Clear();
}

void KyrGemSharpness::GetSharpnesses(KyrBody* body, int samples, KyrListPtrKyrGemSharpness& out,
                                     unsigned char onlyAmbiguous) {
  out.RemoveAll();
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrHashTabKyrGemSharpness table;
  GetSharpnesses(body, table, 1);
  ComputeSharpness(body->GetFactory(), body, table, samples, out, onlyAmbiguous);
}

void KyrGemSharpness::GetSharpnesses(const KyrListPtrKyrFace& faces, int samples,
                                     KyrListPtrKyrGemSharpness& out, unsigned char onlyAmbiguous) {
  out.RemoveAll();
  KyrHashTabKyrGemSharpness table;
  GetIsolatedFaces(faces, table);
  // Fewer than two faces leave the table empty, so this return also protects the access to
  // faces[1] below.
  if (table.Records().empty()) return;
  KyrVqCell* first = KyrOrxTopologyImpl::GetImplementVqCell(faces[1]);
  ComputeSharpness(first ? first->GetFactory() : nullptr, nullptr, table, samples, out,
                   onlyAmbiguous);
}

void KyrGemSharpness::GetSharpnesses(KyrGeoFactory* factory, int samples,
                                     KyrListPtrKyrGemSharpness& out, unsigned char onlyAmbiguous) {
  out.RemoveAll();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrHashTabKyrGemSharpness table;
  KyrListPtrKyrFace looseFaces;
  std::vector<KyrVqBody*> bodies;
  // The walk only gathers; the work waits until it ends, because GetIsolatedFaces adds a body to
  // this same factory and removes it again.
  for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object)) {
    if (auto* vq = dynamic_cast<KyrVqBody*>(object)) {
      bodies.push_back(vq);
      continue;
    }
    if (object->GetUseCount() != 0) continue;
    if (auto* face = dynamic_cast<KyrVqFace*>(object)) {
      looseFaces.Append(static_cast<KyrFace*>(face->GetInterface()));
    } else if (auto* domain = dynamic_cast<KyrVqDomain*>(object)) {
      // Cells of a domain are numbered from 1, and those that are not faces are skipped.
      for (int i = 1; i <= domain->GetNbCellUses(); ++i)
        if (auto* face = dynamic_cast<KyrFace*>(domain->GetCell(i))) looseFaces.Append(face);
    }
  }
  // Bodies go before loose faces: if both yield the same interface, the record that knows its body
  // is the one kept.
  for (KyrVqBody* vq : bodies) GetSharpnesses(static_cast<KyrBody*>(vq->GetInterface()), table, 1);
  GetIsolatedFaces(looseFaces, table);
  // The records can come from several bodies, so no single body is passed and the evaluation uses
  // a new one.
  ComputeSharpness(factory, nullptr, table, samples, out, onlyAmbiguous);
}
