#pragma once

#include "KyrBaseUnknown.h"
#include "KyrListTypes.h"
#include "KyrListValOf.h"

class KyrDRepGroup;
class KyrIPGMDRepGroupThread;
class KyrMathAxis;
class KyrMetaClass;
class KyrOrxNoxScaleManager;
class KyrOrxStream;
class KyrString;

/// The platform interface through which applications hold a group of the declarative
/// representation: its cell manifolds, its contextual cell manifolds with their sides, and its
/// record. Reference counted; the library's implementations embed the group they hand out.
class KyrIPGMDRepGroup : public KyrBaseUnknown {
 public:
  ~KyrIPGMDRepGroup() override;

  /// The interface's meta object ("KyrIPGMDRepGroup").
  static const KyrMetaClass* MetaObject();
  /// The meta object of the implementation.
  virtual const KyrMetaClass* GetMetaObject() const;
  /// The implementation's class name.
  const char* ClassName() const;
  /// The same as ClassName.
  const char* IsA() const { return ClassName(); }
  /// 1 when the implementation is, or derives from, the class named `name`.
  int IsAKindOf(const char* name) const;

  /// Replaces `cellManifolds` by the group's cell manifolds.
  virtual void GetCellManifoldGroup(KyrListPtrKyrCellManifold& cellManifolds) const = 0;
  /// Replaces the outputs by the contextual cell manifolds and their sides.
  virtual void GetContextualGroup(KyrListPtrKyrCellManifold& contextual,
                                  KyrListValShort& sides) const = 0;
  /// The group as a thread group; null for other kinds.
  virtual KyrIPGMDRepGroupThread* GetAsPGMDRepGroupThread() { return nullptr; }
  /// The library's group that the interface hands out.
  virtual KyrDRepGroup* GetDRepGroupImpl() = 0;
  /// The group record.
  virtual void Stream(KyrOrxStream& stream) const = 0;
  virtual void UnStream(KyrOrxStream& stream, KyrOrxNoxScaleManager* scaleManager) = 0;
};

/// The platform interface of a thread group (a threaded hole): the thread's axis, numbers and
/// descriptions.
class KyrIPGMDRepGroupThread : public KyrIPGMDRepGroup {
 public:
  ~KyrIPGMDRepGroupThread() override;

  /// The interface's meta object ("KyrIPGMDRepGroupThread"), below KyrIPGMDRepGroup's.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  KyrIPGMDRepGroupThread* GetAsPGMDRepGroupThread() override { return this; }
  /// The thread's axis.
  virtual void GetAxis(KyrMathAxis& axis) const = 0;
  /// Depth, diameter, nominal diameter, pitch, thread sense and support diameter.
  virtual void GetNumericalParam(double& depth, double& diameter, double& nominalDiameter,
                                 double& pitch, int& threadSense,
                                 double& supportDiameter) const = 0;
  /// Description, thread type, display in drafting and key of the thread.
  virtual void GetDescriptionParam(KyrString& description, int& threadType, int& displayInDrafting,
                                   KyrString& keyOfThread) const = 0;
};
