// `sign(claims, key, header, signal)`, `signSync(claims, key, header)` and the class `SignTask`.
#pragma once

namespace tokenseal {

void register_sign_export();
void register_sign_sync_export();
void register_sign_task_class();

}  // namespace tokenseal
