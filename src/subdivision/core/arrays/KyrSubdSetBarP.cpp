#include "KyrSubdSetBarP.h"

KyrOrxNewMetaBloc* KyrSubdSetBarP::poolHandle_ = nullptr;

KyrSubdSetBarP::KyrSubdSetBarP(int size) : KyrOrxHashTable(size) {}

KyrSubdSetBarP::~KyrSubdSetBarP() = default;

void* KyrSubdSetBarP::operator new(std::size_t size) noexcept {
  return kyrorxnew(poolHandle_, size, 100, "KyrSubdSetBarP", kyrorxPoolTOPO, nullptr);
}

void KyrSubdSetBarP::operator delete(void* p) { kyrorxdel(poolHandle_, "KyrSubdSetBarP", p); }
