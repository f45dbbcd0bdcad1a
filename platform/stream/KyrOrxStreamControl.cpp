/*
 * Copies option settings between a primitive stream's implementation, this value object and a
 * small record in the stream. The write and read paths both end in SetOn and SetLevel.
 */
#include "KyrOrxStreamControl.h"

#include "KyrMathStream.h"
#include "KyrMathStreamImpl.h"

KyrOrxStreamControl KyrOrxStreamControl::GetFrom(const KyrMathStreamImpl& impl) {
  KyrOrxStreamControl control;
  control.options_ = impl.GetOptions();
  for (int option = 0; option < 32; ++option) {
    // Option n becomes bit n: option 5 active adds 32.
    if (impl.IsCSVActivated(option)) control.compact_ |= 1u << option;
  }
  return control;
}

void KyrOrxStreamControl::SetOn(KyrMathStreamImpl& impl) const {
  impl.SetOptions(options_);
  for (int option = 0; option < 32; ++option) {
    impl.SetCSVActivated(option, (compact_ & (1u << option)) != 0);
  }
}

void KyrOrxStreamControl::StreamAndSet(KyrMathStream& stream, int version) const {
  stream.OpenWriteStreamHeader(1);
  stream.WriteULong(options_, "");
  stream.WriteULong(compact_, "");
  stream.CloseWriteStreamHeader();
  // Applied only after the record is closed, so the record itself is written under the stream's
  // earlier settings; UnstreamAndSet keeps the same order.
  SetOn(*stream.GetMathImpl());
  stream.GetMathImpl()->SetLevel(version);
}

void KyrOrxStreamControl::UnstreamAndSet(KyrMathStream& stream, int version) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  uint32_t options = 0;
  uint32_t compact = 0;
  stream.ReadULong(options, "");
  stream.ReadULong(compact, "");
  stream.CloseReadStreamHeader(mark);
  options_ = options;
  compact_ = compact;
  SetOn(*stream.GetMathImpl());
  stream.GetMathImpl()->SetLevel(version);
}
