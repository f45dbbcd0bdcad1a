#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrMathDirection;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrRawColldouble;
class KyrShell;
class KyrTopData;
class KyrWire;

/// The projection of the wires of a wire body onto the shells of a shell body: the parts of the
/// wires that project onto the shells (along a direction, or along the faces' normals) are built
/// as wires lying on those shells, in a new body of the same factory. The caller can read, for
/// each piece of the result, the input cell it comes from, the face it lies on and its distance.
/// The implementation is KyrTopProjectWiresOnShellOrx, made by KyrCreateTopProjectWiresOnShell.
///
/// Refused values of the options (a simplification or suppression flag other than true and
/// false, a projection or artefact-removal mode outside 0 to 2, a missing wire or shell or one
/// without cells, a projection face without engine face) raise the engine's internal error
/// 0x2000d and leave the option as it was.
class KyrTopProjectWiresOnShell : public KyrTopOperator {
 public:
  ~KyrTopProjectWiresOnShell() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Whether flattened wires are suppressed by the engine.
  virtual bool GetSuppressFlattenedWires() = 0;
  /// Whether a lay-down simplification follows the projection.
  virtual bool GetSimplificationMode() = 0;
  /// The single wire projected, null when every wire is.
  virtual KyrWire* GetWire() = 0;
  /// The single target shell, null when every shell is.
  virtual KyrShell* GetShell() = 0;
  /// The largest accepted projection distance, -1.0 when none was set.
  virtual double GetMaxDistance() = 0;
  /// The projection mode (0, 1 or 2).
  virtual int GetProjectionMode() = 0;
  /// Sets the largest accepted distance: a negative one, or one not below the factory's model
  /// size, leaves none (-1.0); another is raised to the factory's resolution.
  virtual void SetMaxDistance(double distance) = 0;
  /// Sets the simplification option.
  virtual void SetSimplificationMode(bool mode) = 0;
  /// Sets the suppression of flattened wires.
  virtual void SetSuppressFlattenedWires(bool suppress) = 0;
  /// Restricts the projection to the engine faces of `faces` (null or empty: no change).
  virtual void SetProjectionFaces(KyrListPtrKyrFace* faces) = 0;
  /// Restricts the run to `wire` (it must have cells).
  virtual void SetWire(KyrWire* wire) = 0;
  /// Restricts the run to `shell` (it must have cells).
  virtual void SetShell(KyrShell* shell) = 0;
  /// Imposes the result body (null for none); a result not taken is removed first, an own
  /// journal not handed over deleted. Answers whether a body was given.
  virtual bool SetResult(KyrBody* body) = 0;
  /// Sets the projection mode (0 to 2).
  virtual void SetProjectionMode(int mode) = 0;
  /// No effect.
  virtual void Reserved() = 0;
  /// Sets the artefact-removal mode (0 to 2) handed to the creation of wires.
  virtual void SetRemoveArtefacts(int mode) = 0;
  /// Appends the four parallel result lists of the last run: each piece's result cell, the
  /// input cell projected onto it, the face carrying it and its distance. Lists of different
  /// lengths raise 0x2000d.
  virtual void GetProjectionResults(KyrListPtrKyrCell& projected, KyrListPtrKyrCell& sources,
                                    KyrListPtrKyrCell& supports, KyrRawColldouble& distances) = 0;

 protected:
  /// The base on `factory` with `data` and `extension`, freeze mode On.
  KyrTopProjectWiresOnShell(KyrGeoFactory* factory, KyrTopData* data,
                            KyrExtTopOperator* extension);
};

/// A new projection of the wires of `wireBody` onto the shells of `shellBody` along
/// `direction` (null: the faces' normals). The data must carry a configuration; the wire body
/// must hold only wires and vertices, the shell body at least one shell or lump. At the level of
/// ProjectWithInit and later no operator is made (null). A refused argument raises 0x2000d.
KyrTopProjectWiresOnShell* KyrCreateTopProjectWiresOnShell(KyrGeoFactory* factory,
                                                           KyrTopData* data,
                                                           KyrMathDirection* direction,
                                                           KyrBody* wireBody, KyrBody* shellBody);
/// The same, the operator trapping the projection errors.
KyrTopProjectWiresOnShell* KyrCreateTopProjectWiresOnShellTrapError(KyrGeoFactory* factory,
                                                                    KyrTopData* data,
                                                                    KyrMathDirection* direction,
                                                                    KyrBody* wireBody,
                                                                    KyrBody* shellBody);
