#pragma once

#include "KyrListPtrOf.h"
#include "KyrTopRecObj.h"

class KyrTopRecSki;

/// Base of the propagators of the extrusion recognition (object kind 0): it grows a set of
/// faces breadth-first from a seed face, crossing the edges of the loop that GetLoopIndex names
/// (0 all loops) and entering a candidate only across its outer loop, and keeps the faces that
/// Accept takes; a face refused once is never tried again. Restricted to an allowed list and
/// kept off a forbidden list when asked.
///
/// Errors: "TopOpIntInvalidInput" (51) for a second allowed or forbidden list, a propagator
/// marked rejected. A null seed is a null report.
class KyrTopPpgFac : public KyrTopRecObj {
 public:
  /// A propagator seeded on `seed`.
  KyrTopPpgFac(KyrTopRecContainer* container, KyrTopRecFac* seed);
  /// A propagator made from the faces of `skin` (initialised; the first face is the seed).
  KyrTopPpgFac(KyrTopRecContainer* container, KyrTopRecSki* skin);
  ~KyrTopPpgFac() override = default;

  /// A propagator is never rejected: a null report and false.
  bool IsRejected() const override;
  /// Raises "TopOpIntInvalidInput".
  void SetRejected() override;

  /// Runs Init when needed, then grows until done; nothing on a done propagator.
  virtual void Propagate();
  /// The loop across which neighbours are taken (1; 0 for all loops).
  virtual int GetLoopIndex() const { return 1; }
  virtual void Init() = 0;
  virtual void Finish() = 0;
  /// Whether `candidate`, a neighbour of `face`, joins the set.
  virtual bool Accept(KyrTopRecFac* face, KyrTopRecFac* candidate) = 0;

  void SetAllowedFaces(const KyrListPtrOf<KyrTopRecFac>& faces);
  void SetForbiddenFaces(const KyrListPtrOf<KyrTopRecFac>& faces);
  bool ContainsFace(KyrTopRecFac* face) const;
  KyrTopRecFac* GetSeed() const { return seed_; }
  const KyrListPtrOf<KyrTopRecFac>& GetFaces() const { return faces_; }
  bool IsInitialised() const { return initialised_; }
  bool IsDone() const { return done_; }
  bool IsRestricted() const { return restricted_; }
  const KyrListPtrOf<KyrTopRecFac>& GetAllowedFaces() const { return allowed_; }
  /// Prints the faces under `title` ("KyrTopPpgCyl"...) when the dump level is not 0.
  void DumpFaces(const char* title);

 protected:
  KyrTopRecFac* seed_ = nullptr;
  KyrTopRecSki* sourceSkin_ = nullptr;
  KyrListPtrOf<KyrTopRecFac> faces_;
  KyrListPtrOf<KyrTopRecFac> visited_;
  KyrListPtrOf<KyrTopRecFac> refused_;
  KyrListPtrOf<KyrTopRecFac> allowed_;
  KyrListPtrOf<KyrTopRecFac> forbidden_;
  bool initialised_ = false;
  bool done_ = false;
  int cursor_ = 0;
  bool restricted_ = false;
  int dumpFlag_ = 0;
};
