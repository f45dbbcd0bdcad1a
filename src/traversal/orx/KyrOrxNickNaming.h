#pragma once

class KyrBody;
class KyrIOrxObject;
class KyrOrxJournalList;
class KyrOrxNickName;
class KyrOrxNickNames;
class KyrTopOperator;

/// The nicknaming service of topology: after an operator run it gives a debugging name to every
/// cell of the operator's input bodies and of its result, so that a cell met in a later dump
/// can be related to the run and to the input cells it comes from. A result cell's nickname is
/// the compound of its own name, the operator's identifier and its body's nickname, with its
/// source cells as associated objects. One service per process, made on the first request
/// (KyrOrxNickNaming_CREATOR) and deleted by the model's final debug exit. Not thread-safe.
class KyrOrxNickNaming {
 public:
  /// The service, made on the first request.
  static KyrOrxNickNaming* Get();
  /// Whether the service exists now.
  static bool Exists();

  /// Names the inputs ("Input") and the result ("Result", with the operator's journal) of
  /// `op`'s run; nothing for a null operator or one without extension.
  virtual void NickNameOperator(KyrTopOperator* op);
  /// Deletes the nickname table.
  virtual ~KyrOrxNickNaming();
  /// The nickname set on `object`, null when none or for a null object.
  virtual KyrOrxNickName* GetNickName(KyrIOrxObject* object);
  /// Gives `object` its object nickname (no name, the object associated) and answers it; null
  /// for a null object or one without implementation.
  virtual KyrOrxNickName* NickNameObject(KyrIOrxObject* object);
  /// Names every cell of `body` that has no nickname yet: the cells of an input body get object
  /// nicknames; those of a result (`journal` given, or `label` "Result") get compound
  /// nicknames whose associated objects are their sources in the first input body (through the
  /// operator's cell tracker when it is enabled, else the journal's firsts).
  virtual void NickNameBody(KyrTopOperator* op, const char* label, KyrBody* body,
                            KyrOrxJournalList* journal);

  /// The nickname table (null before the first nickname).
  const KyrOrxNickNames* GetTable() const { return table_; }

 private:
  // The table, made on first need.
  KyrOrxNickNames& Table();
  // The stored nickname equal to `made` (which is then deleted), or `made` stored.
  KyrOrxNickName* Unique(KyrOrxNickName* made);

  KyrOrxNickNames* table_ = nullptr;
};

/// The creation function that the platform looks up by name: the service, made on the first
/// call.
extern "C" KyrOrxNickNaming* KyrOrxNickNaming_CREATOR();

/// Deletes the nick-naming service when it exists and forgets it, so that the next use makes a
/// new one.
void DeleteNickNaming();
