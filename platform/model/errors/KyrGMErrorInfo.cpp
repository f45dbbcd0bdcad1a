#include "KyrGMErrorInfo.h"

#include <cstdint>

#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTopObInError.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"

namespace {

void WriteText(KyrOrxStream& stream, const std::string& text) {
  stream.WriteLong(static_cast<int32_t>(text.size()));
  for (char c : text) stream.WriteUChar(static_cast<unsigned char>(c));
}

std::string ReadText(KyrOrxStream& stream) {
  int32_t length = 0;
  stream.ReadLong(length);
  std::string text;
  for (int32_t i = 0; i < length; ++i) {
    unsigned char c = 0;
    stream.ReadUChar(c);
    text.push_back(static_cast<char>(c));
  }
  return text;
}

int ErrorNumberOf(const KyrError& error) {
  if (error.IsAKindOf("KyrTopOpInError"))
    return static_cast<const KyrTopOpInError&>(error).GetErrorNumber();
  if (error.IsAKindOf("KyrTopObInError"))
    return static_cast<const KyrTopObInError&>(error).GetErrorNumber();
  if (error.IsAKindOf("KyrTopOpIntError"))
    return static_cast<const KyrTopOpIntError&>(error).GetErrorNumber();
  return 0;
}

}  // namespace

KyrGMErrorInfo::KyrGMErrorInfo() = default;

KyrGMErrorInfo::KyrGMErrorInfo(const KyrError* error, unsigned char owner) : owner_(owner) {
  if (!error) return;
  className_ = KyrUnicodeString(error->ClassName());
  errorNumber_ = ErrorNumberOf(*error);
  messageId_ = error->GetMessageId();
  catalog_ = error->GetCatalog();
}

KyrGMErrorInfo::KyrGMErrorInfo(const char* className, int errorNumber, const char* messageId,
                               const char* catalog, unsigned char owner)
    : className_(className ? className : ""),
      errorNumber_(errorNumber),
      messageId_(messageId ? messageId : ""),
      catalog_(catalog ? catalog : ""),
      owner_(owner) {}

KyrGMErrorInfo::~KyrGMErrorInfo() = default;

void KyrGMErrorInfo::Write(KyrOrxStream& stream) {
  WriteText(stream, className_.CastToCharPtr());
  WriteText(stream, messageId_);
  WriteText(stream, catalog_);
  stream.WriteLong(errorNumber_);
  stream.WriteUChar(owner_);
}

void KyrGMErrorInfo::Read(KyrOrxStream& stream) {
  className_ = KyrUnicodeString(ReadText(stream).c_str());
  messageId_ = ReadText(stream);
  catalog_ = ReadText(stream);
  int32_t number = 0;
  stream.ReadLong(number);
  errorNumber_ = number;
  stream.ReadUChar(owner_);
}

int KyrGMErrorInfo::MapErrorInfo(const KyrGMErrorInfo* result, KyrOrxOutput& out) const {
  if (!result) {
    out << "ErrorMapping failed : no result error information" << KyrOrxEndl;
    return 1;
  }
  int failures = 0;
  if (messageId_ != result->messageId_) {
    out << "ErrorMapping failed : RefMessageId = " << messageId_.c_str()
        << " is different from ResMessageId = " << result->messageId_.c_str() << KyrOrxEndl;
    ++failures;
  }
  if (catalog_ != result->catalog_) {
    out << "ErrorMapping failed : RefCatalog = " << catalog_.c_str()
        << " is different from ResCatalog = " << result->catalog_.c_str() << KyrOrxEndl;
    ++failures;
  }
  return failures;
}

void KyrGMErrorInfo::Dump(KyrOrxOutput& out) const {
  out << "ErrorInfo : " << className_.CastToCharPtr() << " " << messageId_.c_str() << " ("
      << catalog_.c_str() << ") Id = " << errorNumber_ << KyrOrxEndl;
}
