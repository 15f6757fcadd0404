// `verify(token, key, validation, signal)`, `verifySync(token, key, validation)` and the class
// `VerifyTask`.
#pragma once

namespace tokenseal {

void register_verify_export();
void register_verify_sync_export();
void register_verify_task_class();

}  // namespace tokenseal
