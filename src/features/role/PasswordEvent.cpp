/*
 * Defines the storage behind the password event lists, each labelled with its qualified name;
 * their common Reset is defined in PasswordMgr.cpp, beside the entry that registers it.
 */
#include "features/role/PasswordEvent.h"

engine::Event<int> PasswordEvent::OnPreparePassword{"PasswordEvent.OnPreparePassword"};
engine::Event<> PasswordEvent::OnCancelInputPassword{"PasswordEvent.OnCancelInputPassword"};
engine::Event<int> PasswordEvent::OnPasswordDiff{"PasswordEvent.OnPasswordDiff"};
engine::Event<int> PasswordEvent::OnPassword{"PasswordEvent.OnPassword"};
engine::Event<> PasswordEvent::OnCancelVerifyPassword{"PasswordEvent.OnCancelVerifyPassword"};
engine::Event<int> PasswordEvent::OnVerifyPassword{"PasswordEvent.OnVerifyPassword"};
