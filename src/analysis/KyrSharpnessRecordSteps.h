#pragma once

// Steps shared by the two kinds of sharpness records (KyrGemSharpness, KyrSharpnessContext):
// the collection of the face pairs of a body, the verdict of the samples, the body made of
// loose faces and the evaluation of a set of records in one shell.

#include <functional>
#include <vector>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSharpnessRecord.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

/// Receives one face pair of an edge: edge, first face and orientation, second face and
/// orientation, body and shell to keep (may be null).
using KyrSharpnessMaker = std::function<void(KyrEdge*, KyrFace*, short, KyrFace*, short,
                                             KyrBody*, KyrShell*)>;

/// Hands `make` every pair of faces that an edge of `body` borders (the edge's matter side on
/// each is not 2) with the orientations of the records: those of their common shell when both
/// lie in exactly one and the same shell, else from the matter sides with opposite signs.
void KyrSharpnessCollectPairs(KyrBody* body, unsigned char keepBody,
                              const KyrSharpnessMaker& make);

/// 1 when the samples agree with `global`: smooth everywhere within half a degree for a smooth
/// edge; for a sharp edge, at least one sharp sample and no sharp sample of the other
/// convexity. Any other global kind gives 0.
unsigned char KyrSharpnessVerdict(const KyrTopSharpness& global, const KyrSharpnessSample* samples,
                                  int count);

/// A temporary body made in the factory of the first face, whose shells the create-domains
/// tool builds from `faces`, completed under `operatorName`; null (a null report) without
/// factory. The caller removes it from the factory.
KyrBody* KyrSharpnessBodyOfFaces(const KyrListPtrKyrFace& faces, const char* operatorName);

/// Evaluates every record of `records` with `samples` points in one shell made for the purpose
/// (shell creation argument 3): in `body` when it is a model body that is not frozen, else in
/// a new body of the type of the first record's first face, removed at the end. `keep` gets
/// each record with the answer of its Run.
template <class Record>
void KyrSharpnessEvaluateAll(KyrGeoFactory* factory, KyrBody* body,
                             const std::vector<Record*>& records, int samples,
                             const std::function<void(Record*, int)>& keep) {
  if (records.empty()) return;
  KyrVqBody* given = body ? KyrOrxTopologyImpl::GetControlledVqBody(body) : nullptr;
  KyrBody* host = body;
  bool newHost = false;
  if (!given || given->IsFrozen()) {
    if (!factory) {
      KyrOrxnull(__FILE__, __LINE__);
      for (Record* record : records) keep(record, 0);
      return;
    }
    host = KyrTopTools::CreateBodyWithTheSameTypeOf(records.front()->GetFirstFace(), factory, 1);
    newHost = true;
  }
  KyrVqBody* vqHost = host ? KyrOrxTopologyImpl::GetImplementVqBody(host) : nullptr;
  if (!vqHost) {
    KyrOrxnull(__FILE__, __LINE__);
    for (Record* record : records) keep(record, 0);
    return;
  }
  KyrShell* shell = vqHost->CreateShell(3);
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  vqHost->AddDomain(shell, vqShell ? vqShell->GetLocation() : 3);
  auto finish = [&]() {
    if (newHost) {
      if (vqHost->GetFactory()) vqHost->GetFactory()->Remove(vqHost);
    } else {
      host->RemoveDomain(shell, 1);
    }
  };
  size_t next = 0;
  try {
    for (; next < records.size(); ++next) keep(records[next], records[next]->Run(shell, samples));
  } catch (...) {
    for (size_t k = next; k < records.size(); ++k) delete records[k];
    finish();
    throw;
  }
  finish();
}
