#pragma once

#include <cstdint>

#include "KyrOrxStreamAttribute.h"
#include "KyrStreamTool.h"

class KyrBody;
class KyrOrxAttrId;
class KyrOrxAttribute;
class KyrOrxObject;
class KyrOrxStream;
struct KyrOrxAttributeDef;

/// The fast-run parameter attribute: the byte buffer into which an operator's fast-run context
/// streamed the operator's parameters, hung on the operator's result body so that the next run
/// compares its own parameters with them byte by byte. The class "KyrFastRunAttribute" of the
/// domain "FastRun", over KyrOrxStreamAttribute.
///
/// Record (Stream / UnStream), every label "": header block of version 1 { short 1 (record
/// version), ULong length L of the buffer (0 without buffer), L raw bytes of the buffer when L is
/// not 0 }.
class KyrFastRunAttribute : public KyrOrxStreamAttribute {
 public:
  /// An attribute without buffer.
  KyrFastRunAttribute();
  /// Deletes the buffer.
  ~KyrFastRunAttribute() override;

  // Identifier.
  /// Secures the class's identifier once: its parent's first, then its own with its name, its
  /// domain and its creation function. Answers the secured marker, the same on every call; a
  /// later call registers nothing.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: a new attribute without buffer (one reference,
  /// held by the caller).
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  // Look-ups.
  /// `attribute` itself when it is a fast-run attribute, else null (also for null).
  static KyrFastRunAttribute* Cast(KyrOrxAttribute* attribute);
  /// The fast-run attribute `body` carries; null for a null body, a body without
  /// implementation, or a body without such attribute.
  static KyrFastRunAttribute* GetFastRunAttributeOnBody(const KyrBody* body);

  // Buffer.
  /// Gives the attribute an empty in-memory buffer (the one held is deleted); `initialSize` is
  /// the capacity hint in bytes.
  void CreateBuffer(uint64_t initialSize);
  /// Writes the parameter block through `writer` (see KyrStreamTool::FillBuffer).
  void FillBuffer(KyrStreamToolFunction writer, void* data);
  /// Reads the parameter block through `reader` (see KyrStreamTool::InterpretBuffer).
  void InterpretBuffer(KyrStreamToolFunction reader, void* data);
  /// The attribute's buffer tool.
  const KyrStreamTool& GetStreamTool() const { return tool_; }

  // Comparisons: never fail; a missing buffer or attribute on either side is never equal.
  /// TRUE (1) when both attributes have a buffer and the two hold the same bytes; FALSE (0)
  /// otherwise, also for a null `other`.
  virtual unsigned char IsIdenticalTo(const KyrFastRunAttribute* other) const;
  /// `a`'s IsIdenticalTo(`b`); FALSE when `a` is null.
  static unsigned char AttributesAreIdentical(const KyrFastRunAttribute* a,
                                              const KyrFastRunAttribute* b);
  /// The number of leading bytes the two buffers have in common; 0 when either attribute or
  /// buffer is missing.
  static uint32_t GetNumberOfStartingEqualBytes(const KyrFastRunAttribute* a,
                                                const KyrFastRunAttribute* b);

  // Record.
  /// Writes the attribute record into `stream` (errors of the stream pass through).
  void Stream(KyrOrxStream& stream) const override;
  /// Reads an attribute record from `stream`, replacing the buffer held. A record version other
  /// than 1 leaves the attribute without buffer. Errors of the platform error class met inside
  /// the record are flushed: the attribute keeps what was read (no buffer when reading stopped
  /// before the bytes were copied) and the stream goes on after the record. Other exceptions
  /// pass through.
  void UnStream(KyrOrxStream& stream) override;

  // KyrFastRunAttribute_Body.cpp: the trailing section of a body's record that carries the
  // body's fast-run attribute, so that the parameters of the run that made a body survive a save
  // and a read of the model. Layout, every label "": header block of version 1 { short 1 (section
  // version), then one entry per attribute: short kind (1: the fast-run attribute) followed by
  // the attribute's record (see Stream) }.
  /// Writes the section of `body` (a body implementation) into `stream`; nothing when the body
  /// carries no fast-run attribute. Errors of the stream pass through.
  static void WriteBodySection(const KyrOrxObject& body, KyrOrxStream& stream);
  /// Reads a section written by WriteBodySection from `stream` and hangs the attribute read on
  /// `body`, in place of the one it carried. A section of another version gives the body
  /// nothing, a record of another version an attribute without buffer; entries of other kinds
  /// are skipped. A damaged section (a block or buffer length beyond the bytes left, a missing
  /// field) raises KyrOrxStreamError and gives the body nothing.
  static void ReadBodySection(KyrOrxObject& body, KyrOrxStream& stream);

 private:
  KyrStreamTool tool_;
};
