/*
 * Looks for closed rings of side faces around the caps of one shell, keeps the rings that validate
 * as extrusion skins and pairs each with a base skin. RunOperator guards a single run;
 * RunRecognition then fills the container, classifies the faces, grows the caps and calls
 * FindLocalExtrusions and BuildExtrusions in that order. extrusionSkins_ and baseSkins_ are
 * parallel lists joined by index, so whatever appends to one must append to the other. The skins
 * come from the container and are not deleted one by one here.
 */
#include "KyrTopLocalExtrudeRecogImp.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopExtrusionRecognitionShared.h"
#include "KyrTopOperator.h"
#include "KyrTopPpgDsk.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecObj.h"
#include "KyrTopRecPerf.h"
#include "KyrTopRecSki.h"
#include "KyrTopTools.h"
#include "KyrVqDomain.h"
#include "KyrVqSwitch.h"
#include "KyrVq_NOrx.h"
#include "live/KyrRecognizerContext.h"

const KyrString KyrTopLocalExtrudeRecogImp::_OperatorId("TopLocalExtrudeRecog");

KYR_DEFINE_POOL(KyrTopLocalExtrudeRecogImp, kyrorxPoolTEMP, 1)

using KyrTopExtrusionRecognitionShared::AddRecognitionFace;
using KyrTopExtrusionRecognitionShared::CompleteRecognitionFaces;
using KyrTopExtrusionRecognitionShared::DumpPartAndShell;
using KyrTopExtrusionRecognitionShared::DumpRecognitionFields;
using KyrTopExtrusionRecognitionShared::kRule;
using KyrTopExtrusionRecognitionShared::SwitchIs;
using KyrTopExtrusionRecognitionShared::TagOf;
using KyrTopExtrusionRecognitionShared::WriteRecognitionFields;

namespace {
constexpr double kPi = 3.14159265358979323846;
// These are indexes into timers_, whose ten entries match the ten names. PrintPerfs walks from
// kOptInit to kCreRes and takes its label at i - kOptInit, so a new phase needs a label at the
// same place and a larger array.
enum Timer { kLife, kRun, kOptInit, kMdlInit, kCptSurf, kCptSki, kCptWir, kCptBif, kCptExt, kCreRes };

double Degrees(double radians) { return radians * 180.0 / kPi; }

// 2 concave, 1 convex, 0 otherwise.
int KindOf(KyrTopRecEdg* edge) { return edge->IsConcave() ? 2 : edge->IsConvex() ? 1 : 0; }

// An outside face with the edge across which the cap meets it. A face that is a neighbour of two
// cap faces is entered once for each of them.
struct Pair {
  KyrTopRecFac* face;
  KyrTopRecEdg* edge;
};
}  // namespace

KyrTopLocalExtrudeRecogImp::KyrTopLocalExtrudeRecogImp(KyrGeoFactory* factory, KyrTopData* data,
                                                       KyrBody* body, KyrShell* shell)
    : body_(body), shell_(shell), factory_(factory), workingFactory_(factory) {
  // A null argument is reported but does not end the constructor, so the lines below test body and
  // data again before using them.
  if (!factory || !data || !body || !shell) KyrOrxnull(__FILE__, __LINE__);
  if (body && !KyrOrxTopologyImpl::IsOrxExact(body))
    KyrTopRecObj::Raise("TopOpIntNotImplemented", 14);
  // The operator works on its own copy of the data, which the destructor deletes; without data a
  // default one takes its place. The configuration is read from that copy, so it must not be used
  // after data_ is gone.
  data_ = data ? new KyrTopData(*data) : new KyrTopData();
  configuration_ = data_->GetSoftwareConfiguration();
  container_ = new KyrTopRecContainer(workingFactory_, data_, body, shell);
  // These switches are read once, at construction. Replay mode lets RunOperator accept a journal
  // and makes it end with the debug body.
  if (SwitchIs("Recog_DbgMode", "Yes")) debug_ = true;
  if (SwitchIs("KyrOrxReplay", "2")) replay_ = true;
  if (SwitchIs("KyrRecog_DSkMode", "1")) debugSkinMode_ = 1;
  if (SwitchIs("KyrRecog_DSkMode", "2")) debugSkinMode_ = 2;
  for (KyrTopRecPerf*& timer : timers_) timer = new KyrTopRecPerf;
  timers_[kLife]->Reset();
  timers_[kLife]->Start();
  if (debug_)
    KyrOrxOutput::GetOut() << kRule << "\n" << kRule << "\nTopExtrudeRecog : iPart = " << TagOf(body)
                           << " iShell = " << TagOf(shell) << "\n" << kRule << "\n" << kRule;
}

KyrTopLocalExtrudeRecogImp::~KyrTopLocalExtrudeRecogImp() {
  facesToCheck_.RemoveAll();
  // The container goes first because it was given both the context and the data, which are freed
  // just after it.
  delete container_;
  delete context_;
  delete data_;
  timers_[kLife]->Stop();
  for (KyrTopRecPerf* timer : timers_) delete timer;
  if (ownsContext_) delete recognizerContext_;
}

void KyrTopLocalExtrudeRecogImp::SetFacesToCheck(KyrListPtrKyrFace& faces) {
  if (faces.Size() == 0) KyrTopRecObj::ThrowInvalidInput();
  for (KyrFace* face : faces) {
    if (!face) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // A face is kept once and only if it lies on the operator's shell; others are dropped without
    // a message, so the list can stay empty after a call with faces. Further calls add to the list
    // and do not replace it.
    if (facesToCheck_.Locate(face) == 0 && KyrTopTools::GetShell(body_, face) == shell_)
      facesToCheck_.Append(face);
  }
}

void KyrTopLocalExtrudeRecogImp::SetRecognizerContext(KyrRecognizerContext* context, bool owns) {
  if (!context) KyrOrxnull(__FILE__, __LINE__);
  // The former context is freed only when it was owned and differs from the new one. Passing the
  // same pointer again just changes who owns it.
  if (ownsContext_ && recognizerContext_ != context) delete recognizerContext_;
  recognizerContext_ = context;
  ownsContext_ = owns;
}

void KyrTopLocalExtrudeRecogImp::SetExtrDraftType(int type) {
  if (!replay_) {
    if (!KyrVqSwitch::DebugText("KyrRecog_DraftType")) KyrTopRecObj::ThrowInvalidInput();
    KyrOrxOutput::GetOut() << "\n Passage mode proto extrusions draftees\n";
  }
  if (type > 4) KyrTopRecObj::ThrowInvalidInput();
  draftType_ = type;
}

void KyrTopLocalExtrudeRecogImp::SetShInput(int value) {
  // Any other value is ignored, so this call can switch replay mode on but not off.
  if (value == 100) replay_ = true;
}

int KyrTopLocalExtrudeRecogImp::RunOperator() {
  timers_[kRun]->Start();
  if (!container_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (!replay_ && !retriever_ && data_->GetJournal()) KyrTopRecObj::ThrowInvalidInput();
  if (ran_ || !shell_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Set before the work begins, so a run that throws cannot be started again on half-filled lists.
  ran_ = true;
  const int result = RunRecognition();
  container_->Dump();
  PrintPerfs();
  if (debug_) KyrOrxOutput::GetOut() << "\n\n\nTopRec Fin du Run" << "\n" << kRule << "\n" << kRule;
  if (replay_) {
    timers_[kCreRes]->Start();
    CreateResult();
    timers_[kCreRes]->Stop();
  }
  return result;
}

void KyrTopLocalExtrudeRecogImp::PrintPerfs() {
  static const char* const kLabels[] = {" Perfs p_OptInit : ", " Perfs p_MdlInit : ",
                                        " Perfs p_CptSurf : ", " Perfs p_CptSki  : ",
                                        " Perfs p_CptWir  : ", " Perfs p_CptBif  : ",
                                        " Perfs p_CptExt  : ", " Perfs p_CreRes  : "};
  // The run timer is stopped first because its CPU time is the total from which each phase's share
  // is taken.
  timers_[kRun]->Stop();
  std::printf(" Perfs p_Run     : ");
  timers_[kRun]->Print();
  const unsigned total = timers_[kRun]->GetCpu();
  int sum = 0;
  unsigned cpu = 0;
  for (int i = kOptInit; i <= kCreRes; ++i) {
    std::printf("%s", kLabels[i - kOptInit]);
    cpu += timers_[i]->GetCpu();
    const int share = timers_[i]->WriteResults(total);
    if (share > 0) sum += share;
  }
  std::printf("\nSomme des %% = %d\n\n", sum);
  std::printf("\nSomme precise des temps de Run= %u\n\n", cpu);
  // The reset starts at kRun, which leaves the life timer running until the destructor.
  for (int i = kRun; i <= kCreRes; ++i) timers_[i]->Reset();
}

int KyrTopLocalExtrudeRecogImp::RunRecognition() {
  timers_[kOptInit]->Start();
  // RunRecognition is public, so a second direct call is refused here as well, beside the ran_
  // test of RunOperator.
  if (context_) KyrTopRecObj::ThrowInvalidInput();
  context_ = new KyrTopRecContext(configuration_);
  // Container and context refer to each other, and both links are in place before the first face
  // is added.
  context_->SetContainer(container_);
  container_->SetContext(context_);
  if (debug_ && debugSave_)
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("TopRec", "", 0)) dump->Save(body_, nullptr, "", 1);
  if (recognizerContext_) container_->SetRecognizerContext(recognizerContext_);
  context_->SetNMFMode(1);
  context_->SetSearchModeForFillet(2);
  timers_[kOptInit]->Stop();

  timers_[kMdlInit]->Start();
  KyrVqDomain* shell = KyrOrxTopologyImpl::GetImplementVqDomain(shell_);
  // Cells are numbered from 1, and the loop does nothing when the shell gives no domain. The faces
  // are completed after the loop, when all of them are in the container.
  for (int i = 1; shell && i <= shell->GetNbCellUses(); ++i)
    AddRecognitionFace(*container_, shell->GetCell(i));
  CompleteRecognitionFaces(*container_);
  timers_[kMdlInit]->Stop();

  timers_[kCptSurf]->Start();
  // The global mode wins over a list of faces; with neither, no face is classified before the
  // propagation.
  if (global_)
    container_->ClassifyAllFaces();
  else if (facesToCheck_.Size() > 0)
    container_->ClassifyFaces(facesToCheck_);
  timers_[kCptSurf]->Stop();

  for (int i = 1; i <= container_->GetNbRecFacs(); ++i) {
    KyrTopRecFac* face = container_->GetRecFac(i);
    // A fillet may start a disk only when it is cylindrical. Skipping a face that a propagator
    // already holds keeps one disk from being started again from each of its faces.
    if ((face->IsFillet() && !face->IsCylindrical()) || face->IsRejected() ||
        container_->IsInDiskPropagator(face))
      continue;
    container_->CreatePpgDsk(face)->Propagate();
  }
  // Skins are created after the last propagation has ended, and the candidate caps are then copied
  // in the container's own order.
  for (int i = 1; i <= container_->GetNbPpgDsk(); ++i) container_->GetPpgDsk(i)->CreateSkin();
  for (int i = 1; i <= container_->GetNbSkins4(); ++i) caps_.Append(container_->GetSkin4(i));
  angularTol_ = container_->GetAngularTol();
  // Kept in degrees as well, because FindLocalExtrusions compares edge angles in degrees.
  angularTolDegrees_ = Degrees(angularTol_);
  FindLocalExtrusions();
  timers_[kCptExt]->Stop();
  BuildExtrusions();
  if (container_->GetDumpLevel() >= 1 && debug_ && debugSave_)
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("TopRec", "", 0)) dump->Save(body_, nullptr, "", 1);
  return 0;
}

KyrTopRecSki* KyrTopLocalExtrudeRecogImp::CapHolding(KyrTopRecFac* face) const {
  for (KyrTopRecSki* cap : caps_)
    if (cap->ContainsFace(face)) return cap;
  // With no match the first cap is returned, and null only when there are no caps at all. A
  // non-null answer therefore does not prove that the cap holds the face.
  return caps_.Size() > 0 ? caps_[1] : nullptr;
}

// `ring` is emptied on every path, so the caller can start its next chain in the same list. On
// success the skin and its base are appended within this one call, which keeps the two lists in
// step.
bool KyrTopLocalExtrudeRecogImp::MakeRingSkin(KyrListPtrOf<KyrTopRecFac>& ring,
                                              KyrListPtrOf<KyrTopRecFac>& used, int kind) {
  // The closing face may already be in the chain, so repeats are removed before the skin is made
  // from the list.
  ring.RemoveDuplicates();
  KyrTopRecSki* skin = container_->CreateSkin(ring, 0);
  if (!skin) {
    KyrOrxnull(__FILE__, __LINE__);
    ring.RemoveAll();
    return false;
  }
  // The borders are computed before the validation, and the skin may be found abandoned after
  // either step, hence the two tests.
  skin->ComputeBorders();
  if (!skin->IsAbandoned()) skin->Validate();
  const bool extrusion = !skin->IsAbandoned() && skin->IsExtrusion();
  if (extrusion) {
    extrusionSkins_.Append(skin);
    used.Append(ring);
    FindBaseSkin(skin, kind);
  }
  ring.RemoveAll();
  return extrusion;
}

// Around each cap of more than one planar face: the outside faces met across edges of 70 to 110
// degrees are chained while their edges with the cap keep one angle and one convexity, and a
// chain that comes back to its first face is a ring.
void KyrTopLocalExtrudeRecogImp::FindLocalExtrusions() {
  // Shared by all caps: a face put into a ring around one cap is still known as used around the
  // next.
  KyrListPtrOf<KyrTopRecFac> used;
  for (KyrTopRecSki* cap : caps_) {
    // A cap made of one curved face is still searched; just a lone planar face is passed over.
    if (cap->GetNbFaces() == 1 && cap->GetRecFace(1)->IsPlanar()) continue;
    std::vector<Pair> pairs;
    KyrListPtrOf<KyrTopRecFac> last;
    for (int f = 1; f <= cap->GetNbFaces(); ++f) {
      KyrListPtrOf<KyrTopRecFac> neighbours;
      KyrListPtrOf<KyrTopRecEdg> edges;
      cap->GetRecFace(f)->GetNeighbourFaces(neighbours, 0, &edges);
      last = neighbours;
      for (int i = 1; i <= neighbours.Size(); ++i)
        if (!cap->ContainsFace(neighbours[i])) pairs.push_back({neighbours[i], edges[i]});
    }
    KyrListPtrOf<KyrTopRecFac> ring;
    KyrTopRecFac* r0 = nullptr;
    size_t current = 0;
    bool chained = false;
    while (!pairs.empty()) {
      // `current` is the pair being extended. After a link it points at the next face of the
      // chain; without one the search starts again from the front.
      if (!chained) current = 0;
      if (current >= pairs.size()) current = 0;
      chained = false;
      const size_t atStart = pairs.size();
      KyrTopRecFac* c = pairs[current].face;
      KyrTopRecEdg* e = pairs[current].edge;
      const double a = Degrees(e->GetAngle());
      referenceAngle_ = a;
      // The sign of the angle does not count here: pairs at 70 or -110 degrees stay, while one at
      // 65 or 115 is dropped for good.
      if (std::fabs(a) < 70.0 || std::fabs(a) > 110.0) {
        pairs.erase(pairs.begin() + static_cast<long>(current));
        continue;
      }
      KyrListPtrOf<KyrTopRecFac> m;
      c->GetNeighbourFaces(m, 0);
      const int k = KindOf(e);
      bool closePair = false;
      for (size_t i = 0; i < atStart && i < pairs.size(); ++i) {
        KyrTopRecFac* g = pairs[i].face;
        KyrTopRecEdg* other = pairs[i].edge;
        const double b = Degrees(other->GetAngle());
        // The candidate must touch c, lie in the same range, and match c's edge in angle and
        // convexity. With a tolerance of 0.5 degree, 90 links with 90.4 but not with 91. The
        // difference is taken on signed angles, so 90 and -90 do not link. The last test keeps a
        // face from entering the chain twice.
        if (m.Locate(g) > 0 && std::fabs(b) >= 70.0 && std::fabs(b) <= 110.0 &&
            std::fabs(b - a) <= angularTolDegrees_ && KindOf(other) == k && ring.Locate(c) == 0) {
          ring.Append(c);
          r0 = ring[1];
          pairs.erase(pairs.begin() + static_cast<long>(current));
          // Erasing the current pair moves the later ones down by one: with current 2, a match at
          // 5 is now found at 4, while a match at 1 stays at 1.
          const size_t next = i > current ? i - 1 : i;
          current = next;
          chained = true;
          break;
        }
        // The chain is back at its first face, with c as the closing one. The ring enters `used`
        // before the skin is tried, so a ring that fails is not offered again from the same first
        // face.
        if (r0 && m.Locate(r0) > 0 && ring.Size() >= 2 && used.Locate(r0) == 0) {
          ring.Append(c);
          used.Append(ring);
          if (MakeRingSkin(ring, used, k)) {
            chained = true;
            current = 0;
            break;
          }
          continue;
        }
        // Two faces can close a ring alone, as two half cylinders do around a shaft. They must
        // then share at least two edges, while a single common edge leaves the ring open.
        if (r0 && m.Locate(r0) > 0 && ring.Size() == 1 && c != g) {
          bool alone = true;
          for (KyrTopRecFac* n : m)
            if (n != r0 && last.Locate(n) > 0) alone = false;
          KyrListPtrOf<KyrTopRecEdg> mine, theirs;
          r0->GetEdges(mine, 0);
          c->GetEdges(theirs, 0);
          int shared = 0;
          for (KyrTopRecEdg* edge : mine)
            if (theirs.Locate(edge) > 0) ++shared;
          if (alone && shared >= 2) {
            closePair = true;
            break;
          }
        }
      }
      // The two-face ring is tried unless both faces already belong to earlier rings; one of them
      // being new is enough.
      if (closePair && (used.Locate(r0) == 0 || used.Locate(c) == 0)) {
        ring.Append(c);
        used.Append(ring);
        MakeRingSkin(ring, used, k);
      }
      if (chained) continue;
      if (atStart == 1) {
        if (current < pairs.size()) pairs.erase(pairs.begin() + static_cast<long>(current));
        continue;
      }
      // Nothing continues the chain from this pair, so the pair is dropped and the chain given up,
      // and the next pass begins a new ring.
      if (current < pairs.size()) pairs.erase(pairs.begin() + static_cast<long>(current));
      ring.RemoveAll();
    }
  }
}

void KyrTopLocalExtrudeRecogImp::FindBaseSkin(KyrTopRecSki* skin, int kind) {
  // The far end of a ring has the opposite convexity to its cap end: a boss has convex edges (1)
  // around its top and concave ones (2) at its foot. Kind 0 looks for 0.
  const int wanted = kind == 1 ? 2 : kind == 2 ? 1 : 0;
  KyrListPtrOf<KyrTopRecFac> neighbours;
  KyrListPtrOf<KyrTopRecEdg> edges;
  skin->GetRecFace(1)->GetNeighbourFaces(neighbours, 0, &edges);
  KyrTopRecSki* base = nullptr;
  for (int i = 1; i <= neighbours.Size() && !base; ++i)
    if (KindOf(edges[i]) == wanted) base = CapHolding(neighbours[i]);
  // When no edge of the first ring face has the wanted kind, a fillet may stand between ring and
  // base. The sign of its value then replaces the edge's convexity, and 0 fits both.
  for (int i = 1; i <= neighbours.Size() && !base; ++i) {
    double x = 0.0;
    if (neighbours[i]->IsFillet(&x) && ((wanted == 2 && x >= 0.0) || (wanted == 1 && x <= 0.0)))
      base = CapHolding(neighbours[i]);
  }
  if (!base) KyrOrxnull(__FILE__, __LINE__);
  // A missing base is appended as null on purpose: without the entry, each later skin would be
  // paired with the base of another. BuildExtrusions skips the null.
  baseSkins_.Append(base);
}

// The area-weighted mean of the base faces' surface normals, made unit ((1, 0, 0) when they
// cancel out). The sum starts from zero and is made unit once, at the end: a start vector or a
// unit step after each face would tilt the direction and weigh the faces unequally.
void KyrTopLocalExtrudeRecogImp::ComputeMeanNormal(KyrTopRecSki* base, KyrMathVector& direction) {
  KyrMathVector sum(0.0, 0.0, 0.0);
  for (int i = 1; i <= base->GetNbFaces(); ++i) {
    KyrTopRecFac* face = base->GetRecFace(i);
    KyrSurface* surface = face->GetSurface();
    if (!surface || !face->GetFace()) continue;
    KyrSurParam param;
    face->GetFace()->EstimateCenterParam(param);
    KyrMathVector n(0.0, 0.0, 0.0);
    surface->EvalNormal(param, n);
    // A zero normal has no direction and would divide by zero in the next step.
    if (n.Norm() == 0.0) continue;
    // Dividing by the length leaves the area as the only weight. A face of area 3 facing z and one
    // of area 1 facing x sum to (1, 0, 3), which becomes about (0.32, 0, 0.95).
    sum += n * (face->GetArea() / n.Norm());
  }
  direction = sum.Norm() == 0.0 ? KyrMathVector(1.0, 0.0, 0.0) : sum * (1.0 / sum.Norm());
}

// Each extrusion skin takes the direction of its base and gives its extrusion data; a ring
// skin without base is left out (it has no direction).
void KyrTopLocalExtrudeRecogImp::BuildExtrusions() {
  // The count is -1 before a run, so 0 afterwards means that the run found nothing.
  count_ = 0;
  for (int i = 1; i <= extrusionSkins_.Size(); ++i) {
    KyrTopRecSki* skin = extrusionSkins_[i];
    KyrTopRecSki* base = baseSkins_[i];
    if (skin->IsAbandoned() || !skin->IsExtrusion() || !base) continue;
    KyrMathVector direction;
    ComputeMeanNormal(base, direction);
    // A direction that the skin already has is kept; the mean normal of the base only fills the
    // gap.
    if (!skin->HasDirection()) skin->SetDirection(direction);
    KyrTopRecSkiExtrusionData data;
    if (skin->GetExtrusionData(data)) ++count_;
  }
  if (count_ == 0) return;
  for (int i = 1; i <= extrusionSkins_.Size(); ++i) {
    KyrTopRecSki* skin = extrusionSkins_[i];
    if (skin->IsAbandoned() || !skin->IsExtrusion() || !skin->HasProducedResult()) continue;
    KyrTopRecSkiExtrusionData data;
    if (!skin->GetExtrusionData(data)) KyrTopRecObj::ThrowBadTopology();
  }
}

// The debug body of a replayed run: the faces of every extrusion skin (debug skin mode 0) or of
// every candidate cap, each cap in a colour of its own (mode 1), gathered into one body that
// stays in the factory; it is not the operator's result and no journal is made.
void KyrTopLocalExtrudeRecogImp::CreateResult() {
  if (!factory_ || !body_ || !container_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrCell cells;
  // Null skins and objects without a face are passed over. The colour is put on the faces of the
  // input model, so a replayed run changes how that model is displayed.
  const auto take = [&cells](KyrTopRecSki* skin, int red, int green, int blue) {
    for (int f = 1; skin && f <= skin->GetNbFaces(); ++f) {
      KyrTopRecFac* object = skin->GetRecFace(f);
      KyrFace* face = object ? object->GetFace() : nullptr;
      if (!face) continue;
      cells.Append(face);
      if (KyrOrxObject* impl = face->GetImpl()) impl->PutColor(red, green, blue);
    }
  };
  if (debugSkinMode_ == 0) {
    for (KyrTopRecSki* skin : extrusionSkins_) take(skin, 1, 1, 1);
  } else if (debugSkinMode_ == 1) {
    int r = 1, g = 1, b = 1;
    for (int i = 1; i <= caps_.Size(); ++i) {
      // The first cap is (1, 1, 1), the second (2, 3, 4) and the third (3, 5, 7). The sixth
      // reaches blue 16, above the limit, so the seventh starts again low in blue at (9, 12, 1).
      if (i > 1) {
        if (b > 15) {
          b = 1, g += 1, r += 3;
        } else if (g > 15) {
          b += 2, g = 1, r += 1;
        } else if (r > 15) {
          r = 1, b += 1, g += 1;
        } else {
          b += 3, g += 2, r += 1;
        }
      }
      take(caps_[i], r, g, b);
    }
  }
  KyrPersistentUtilities utilities(factory_, configuration_);
  KyrBody* made = utilities.CreateBodyFromCellPack(cells);
  if (!made) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (made->GetNbDomains() != 1)
    KyrOrxOutput::GetOut() << "\nCreateResult avec " << made->GetNbDomains() << " domaines\n";
}

void KyrTopLocalExtrudeRecogImp::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrTopOperator* op = GetTopOperator()) {
    // The body must be declared before the faces, because the loader takes input 1 as the body and
    // the faces from input 2 on.
    op->AddInputBody(body_, KyrTopCheckJournalType_NoCopyMode);
    for (KyrFace* face : facesToCheck_) op->AddInputObject(face, KyrTopCheckJournalType_NoCopyMode);
  }
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The common operator record (the body, then the faces to check), then the options.
void KyrTopLocalExtrudeRecogImp::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  // This number and the highest version that the loader opens must change together, and the two
  // flags below must keep the order in which the loader reads them.
  stream.WriteShort(6, "iVersion");
  WriteRecognitionFields(stream, global_, facesToCheck_, shell_, recognizerContext_);
  stream.WriteBoolean(externalAllowed_, "ExternalIsOK");
  stream.WriteBoolean(retriever_, "RetrieverCase");
  stream.CloseWriteStreamHeader();
  // Writing the record also turns on replay mode, so a run after it accepts a journal and builds
  // the debug body.
  replay_ = true;
}

void KyrTopLocalExtrudeRecogImp::Dump(KyrOrxOutput& out) {
  if (!body_) KyrOrxnull(__FILE__, __LINE__);
  out << "Operator KyrTopLocalExtrudeRecog\n";
  KyrExtTopOperator::Dump(out);
  DumpPartAndShell(out, body_, shell_);
  DumpRecognitionFields(out, facesToCheck_, global_, recognizerContext_);
}
