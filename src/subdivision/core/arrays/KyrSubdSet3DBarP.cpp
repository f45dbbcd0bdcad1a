#include "KyrSubdSet3DBarP.h"

KyrOrxNewMetaBloc* KyrSubdSet3DBarP::poolHandle_ = nullptr;

KyrSubdSet3DBarP::KyrSubdSet3DBarP(int size) : KyrOrxHashTable(size) {}

KyrSubdSet3DBarP::~KyrSubdSet3DBarP() = default;

void* KyrSubdSet3DBarP::operator new(std::size_t size) noexcept {
  return kyrorxnew(poolHandle_, size, 100, "KyrSubdSet3DBarP", kyrorxPoolTOPO, nullptr);
}

void KyrSubdSet3DBarP::operator delete(void* p) { kyrorxdel(poolHandle_, "KyrSubdSet3DBarP", p); }
