#pragma once

class KyrDeclarativeManifoldAgent;
class KyrPersistentExtTopOperator;
class KyrTopOperator;

/// Names the steps of declarative agents, persistent operators and topological operators and
/// starts and ends their timers in the application performance tracker (through the model
/// interfaces' entry points). Nothing is timed while the tracker is inactive. A null agent or
/// operator raises the face-editing invalid-internal-data error.
class KyrAppPerfTrackerUtilities {
 public:
  /// Starts a step named by the agent's attribute identifier, or "DeclarativeAgent".
  static void StartAgent(KyrDeclarativeManifoldAgent* agent);
  /// Ends the step, OK when `status` is 0.
  static void EndAgent(long status);
  /// Starts a step named by the operator's identifier, or "PersistentOperator".
  static void StartPersistentOperator(KyrPersistentExtTopOperator* op);
  /// The same, only when the tracker also times persistent operators' construction.
  static void StartPersistentOperatorConstr(KyrPersistentExtTopOperator* op);
  static void EndPersistentOperator(unsigned char ok);
  static void EndPersistentOperator(long status);
  /// Ends with `ok`, only when the tracker also times persistent operators' destruction.
  static void EndPersistentOperatorDestr(unsigned char ok);
  /// Starts a step named by the identifier of the operator of `op`'s extension (made when
  /// absent), or "TopOperator".
  static void StartTopOperator(KyrTopOperator* op);
  /// Brings the level back to -1: at most 10 times, ends a step (KO) while the level is 0 or
  /// more, starts a step "ForceStart" while it is below -1.
  static void ForceNeutralLevel();
};
