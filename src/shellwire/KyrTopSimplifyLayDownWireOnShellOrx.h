#pragma once

#include "KyrTopSimplifyLayDownWireOnShell.h"

class KyrOrxJournalList;
class KyrVqBody;
class KyrVqShell;
class KyrVqWire;

/// The implementation of the simplification of laid-down wires (see the public class).
class KyrTopSimplifyLayDownWireOnShellOrx : public KyrTopSimplifyLayDownWireOnShell {
 public:
  /// The simplification of `wireBody` on `shellBody` into `result` (may be null).
  KyrTopSimplifyLayDownWireOnShellOrx(KyrGeoFactory* factory, KyrTopData* data, KyrVqBody* result,
                                      KyrVqBody* wireBody, KyrVqBody* shellBody);
  /// Removes a duplicated wire body and an untaken result from the factory.
  ~KyrTopSimplifyLayDownWireOnShellOrx() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  bool GetCheckJournal() override;
  bool IsSimplified() override;
  KyrWire* GetWireToSimplify() override;
  KyrShell* GetShellSupport() override;
  void SetCheckJournal(int check) override;
  void SetWireToSimplify(KyrWire* wire) override;
  void SetShellSupport(KyrShell* shell) override;
  void DumpInputs(std::ostream& out) override;

  /// The result body; from then on the caller owns a body the run made.
  KyrBody* GetResult() override;
  using KyrTopOperator::GetResult;

  /// The own run; answers 0.
  int RunOperator();

 private:
  void RunInSession(class KyrSubdParameters* parameters, KyrTopData& data);

  int _CheckJournal = -1;
  int _Simplified = -1;
  KyrVqBody* _ShellBody = nullptr;
  KyrVqShell* _ShellSupport = nullptr;
  KyrVqBody* _WireBody = nullptr;
  KyrVqWire* _WireToSimplify = nullptr;
  KyrVqBody* _InitialWireBody = nullptr;
  KyrVqWire* _InitialWireToSimplify = nullptr;
  int _BodiesActivated = 0;
  KyrVqBody* _BodyToRemove = nullptr;
  KyrVqBody* _Result = nullptr;
  KyrOrxJournalList* _Journal = nullptr;
};
