#pragma once

class KyrOrxObject;
class KyrOrxStream;

/// The record object of a stream: what a writer of an operator's record puts on the stream while
/// it writes that record, for the writers of the record's parts to read. It holds the object the
/// record is made for (its first reference) and two flags the writer sets: `inputsWritten`, set
/// once the record's inputs were written, and `writeInputsAgain`, set when they must be written
/// again as on a first writing. The platform's own writers set none: a stream carries a record
/// object only while a KyrOrxStreamRecordScope holds one on it.
struct KyrOrxStreamRecordObject {
  KyrOrxObject* first = nullptr;
  bool inputsWritten = false;
  bool writeInputsAgain = false;
};

/// The record object held on `stream`, null when none is.
KyrOrxStreamRecordObject* KyrOrxGetStreamRecordObject(const KyrOrxStream& stream);

/// Holds `record` on `stream` for the scope's life; the record object held before (if any) is
/// held again when the scope ends, so scopes nest.
class KyrOrxStreamRecordScope {
 public:
  KyrOrxStreamRecordScope(KyrOrxStream& stream, KyrOrxStreamRecordObject& record);
  ~KyrOrxStreamRecordScope();
  KyrOrxStreamRecordScope(const KyrOrxStreamRecordScope&) = delete;
  KyrOrxStreamRecordScope& operator=(const KyrOrxStreamRecordScope&) = delete;

 private:
  const KyrOrxStream* stream_;
  KyrOrxStreamRecordObject* previous_;
};
