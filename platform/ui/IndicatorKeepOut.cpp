/*
 * Adds the component to the UiSystem's keep-out list when enabled and removes it when disabled;
 * without a UiSystem both do nothing.
 */
#include "platform/ui/IndicatorKeepOut.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace bi {

void IndicatorKeepOut::on_enabled() {
    if (UiSystem* ui = engine().system<UiSystem>()) ui->add_keep_out(*this);
}

void IndicatorKeepOut::on_disabled() {
    if (UiSystem* ui = engine().system<UiSystem>()) ui->remove_keep_out(*this);
}

void IndicatorKeepOut::reflect(TypeBuilder<IndicatorKeepOut>&) {}

}  // namespace bi
