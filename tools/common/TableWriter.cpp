/*
 * Packs the current value of each constants slot into one buffer in slot order, with no names or
 * kind marks, so a reader needs the same slot list.
 */
#include "TableWriter.h"

#include "config/TableSchema.h"

namespace tools {

Bytes TableWriter::WriteConsts() {
  TableWriter w;
  for (const auto& slot : cfg::Consts::Slots()) {
    switch (slot.kind) {
      case cfg::FieldKind::Int32:
        w.Int32(*static_cast<const std::int32_t*>(slot.value));
        break;
      case cfg::FieldKind::Float32:
        w.Float(*static_cast<const float*>(slot.value));
        break;
      case cfg::FieldKind::Bool:
        w.Bool(*static_cast<const bool*>(slot.value));
        break;
      // Every other kind is read as a std::string.
      default:
        w.String(*static_cast<const std::string*>(slot.value));
        break;
    }
  }
  return w.Take();
}

}  // namespace tools
