/*
 * Drops one hold; at zero the flag deletes itself, so callers must not touch it afterwards.
 */
#include "engine/core/ref.h"

namespace bw {

void WeakFlag::drop() {
  if (--holders_ == 0) delete this;
}

}  // namespace bw
