#pragma once

#include <array>
#include <string_view>

namespace movrik {

// Where the text of a language key goes.
enum class LangTarget {
    Kept,    // kept for messages and the auxiliary dialog (LangTexts)
    Caption, // the caption of a main-window label, check box, menu or menu item
    Hint,    // the hint of a main-window speed button
};

struct LangPlace {
    std::string_view key;
    LangTarget target;
    std::string_view control; // the control's name, for captions and hints
};

// Every key a language file holds, in the order they are applied.
inline constexpr std::array<LangPlace, 94> LangKeyTable{{
    {"Cancel", LangTarget::Kept, ""},
    {"Ok", LangTarget::Kept, ""},
    {"SelectAll", LangTarget::Kept, ""},
    {"SelectNone", LangTarget::Kept, ""},
    {"Of", LangTarget::Kept, ""},
    {"Export", LangTarget::Kept, ""},
    {"Import", LangTarget::Kept, ""},
    {"Delete", LangTarget::Kept, ""},
    {"Test", LangTarget::Kept, ""},
    {"AllFiles", LangTarget::Kept, ""},
    {"KVEFiles", LangTarget::Kept, ""},
    {"LibFiles", LangTarget::Kept, ""},
    {"PicFiles", LangTarget::Kept, ""},
    {"Attention", LangTarget::Kept, ""},
    {"Apply", LangTarget::Kept, ""},
    {"Error", LangTarget::Kept, ""},
    {"FileAccessDenided", LangTarget::Kept, ""},
    {"MovrikAlreadyExists", LangTarget::Kept, ""},
    {"PersonAlreadyExists", LangTarget::Kept, ""},
    {"SureToDelete", LangTarget::Kept, ""},
    {"SureToExit", LangTarget::Kept, ""},
    {"SureToDeleteFromPHOTOS", LangTarget::Kept, ""},
    {"SureToDeletePhoto", LangTarget::Kept, ""},
    {"SureToDeleteOldPhoto", LangTarget::Kept, ""},
    {"SureToCopyToPHOTOS", LangTarget::Kept, ""},
    {"NoPhoto", LangTarget::Kept, ""},
    {"RenameQuery", LangTarget::Kept, ""},
    {"NewQuery", LangTarget::Kept, ""},
    {"EditAdd", LangTarget::Kept, ""},
    {"EditDel", LangTarget::Kept, ""},
    {"AboutHome", LangTarget::Kept, ""},
    {"AboutMail2Author", LangTarget::Kept, ""},
    {"AboutUpdate", LangTarget::Kept, ""},
    {"LibAddSubItem", LangTarget::Kept, ""},
    {"LibAddKVE", LangTarget::Kept, ""},
    {"LibDelSubItem", LangTarget::Kept, ""},
    {"LibDelKVE", LangTarget::Kept, ""},
    {"Ports", LangTarget::Kept, ""},
    {"Dial", LangTarget::Kept, ""},
    {"DialTone", LangTarget::Kept, ""},
    {"DialImpulse", LangTarget::Kept, ""},
    {"Search", LangTarget::Kept, ""},
    {"SearchFactor", LangTarget::Kept, ""},
    {"SearchGo", LangTarget::Kept, ""},
    {"ReGroupTop", LangTarget::Kept, ""},
    {"ReGroupBottom", LangTarget::Kept, ""},
    {"ReGroupUp", LangTarget::Kept, ""},
    {"ReGroupDown", LangTarget::Kept, ""},
    {"Left", LangTarget::Hint, "bLeft"},
    {"Right", LangTarget::Hint, "bRight"},
    {"Begin", LangTarget::Hint, "bBegin"},
    {"End", LangTarget::Hint, "bEnd"},
    {"Name", LangTarget::Caption, "tName"},
    {"Address", LangTarget::Caption, "tAddress"},
    {"Phone", LangTarget::Caption, "tPhone"},
    {"EMail", LangTarget::Caption, "tEmail"},
    {"HTTP", LangTarget::Caption, "tHTTP"},
    {"Birthday", LangTarget::Caption, "tBirthDay"},
    {"ImageStretch", LangTarget::Caption, "ImageScale"},
    {"MFile", LangTarget::Caption, "m_file"},
    {"MFileNewMovrik", LangTarget::Caption, "file_new"},
    {"MFileOpen", LangTarget::Caption, "file_open"},
    {"MFileSave", LangTarget::Caption, "file_save"},
    {"MFileSaveAs", LangTarget::Caption, "file_save_as"},
    {"MFileExportGroup", LangTarget::Caption, "file_export_group"},
    {"MFileImportGroup", LangTarget::Caption, "file_import_group"},
    {"MFileQuickExport", LangTarget::Caption, "file_quick_export"},
    {"MFileImportMovrik", LangTarget::Caption, "file_import"},
    {"MFileExit", LangTarget::Caption, "file_exit"},
    {"MMovrik", LangTarget::Caption, "m_movrik"},
    {"MMovrikLibrary", LangTarget::Caption, "movrik_lib"},
    {"MMovrikReGroup", LangTarget::Caption, "movrik_regroup"},
    {"MMovrikDeleteGroup", LangTarget::Caption, "movrik_delete"},
    {"MMovrikSearch", LangTarget::Caption, "movrik_search"},
    {"MLang", LangTarget::Caption, "m_language"},
    {"MHelp", LangTarget::Caption, "m_help"},
    {"MHelpManual", LangTarget::Caption, "help_manual"},
    {"MHelpAbout", LangTarget::Caption, "help_about"},
    {"MOptions", LangTarget::Caption, "m_options"},
    {"MOptionsPhotoAdd", LangTarget::Caption, "options_photo_add"},
    {"MOptionsPhotoChange", LangTarget::Caption, "options_photo_chg"},
    {"MOptionsPhotoDelete", LangTarget::Caption, "options_photo_del"},
    {"MOptionsPhotoCopyToPHOTOS", LangTarget::Caption, "options_photo_copy2PHOTOS"},
    {"MOptionsPhotoDeleteFromPHOTOS", LangTarget::Caption, "options_photo_del2PHOTOS"},
    {"MOptionsManRename", LangTarget::Caption, "options_rename"},
    {"MOptionsManDelete", LangTarget::Caption, "options_delete"},
    {"MOptionsManNew", LangTarget::Caption, "options_new"},
    {"MOptionsEMailEdit", LangTarget::Caption, "options_email_edit"},
    {"MOptionsEMailSend", LangTarget::Hint, "bSendEMail"},
    {"MOptionsInetEdit", LangTarget::Caption, "options_inet_edit"},
    {"MOptionsInetGo", LangTarget::Hint, "bGoToInet"},
    {"MOptionsPhoneEdit", LangTarget::Caption, "options_phone_edit"},
    {"MOptionsPhoneCall", LangTarget::Hint, "bCall"},
    {"MOptionsNaturalSize", LangTarget::Caption, "options_natural_size"},
}};

// The program's own captions and hints, which a language file may give. A file that lacks
// one leaves the built-in text, held here in UTF-8 and shown as it is, whatever the code
// page.
struct OwnPlace {
    std::string_view key;
    LangTarget target;
    std::string_view control;
    std::string_view builtInUtf8;
};

inline constexpr std::array<OwnPlace, 15> OwnPlaceTable{{
    {"BirthdayUnknown", LangTarget::Caption, "BirthDayX", "Неизвестно"},
    {"ResetBirthday", LangTarget::Hint, "bResetBirth", "Make the birthday unknown"},
    {"MFileImportVCard", LangTarget::Caption, "file_import_vcard", "Import &vCard..."},
    {"MFileExportVCard", LangTarget::Caption, "file_export_vcard", "Expor&t vCard..."},
    {"MMovrikBirthdays", LangTarget::Caption, "movrik_birthdays", "&Birthdays"},
    {"MMovrikFirst", LangTarget::Caption, "movrik_first", "&First person"},
    {"MMovrikPrevious", LangTarget::Caption, "movrik_previous", "&Previous person"},
    {"MMovrikNext", LangTarget::Caption, "movrik_next", "&Next person"},
    {"MMovrikLast", LangTarget::Caption, "movrik_last", "Las&t person"},
    {"MOptionsEMailWrite", LangTarget::Caption, "options_email_send", "W&rite an e-mail"},
    {"MOptionsInetOpen", LangTarget::Caption, "options_inet_go", "Open the web addre&ss"},
    {"MOptionsPhoneDial", LangTarget::Caption, "options_phone_call", "D&ial the number"},
    {"MOptionsBirthdayUnknown", LangTarget::Caption, "options_reset_birth",
     "Make the birthday &unknown"},
    {"MMovrikSyncSettings", LangTarget::Caption, "movrik_sync_settings", "S&ync settings..."},
    {"MMovrikSyncNow", LangTarget::Caption, "movrik_sync_now", "Sync &now"},
}};

// The locale a language file names ("ru", "en"): the toolkit's own texts (the buttons of
// message boxes, the file dialogs) and the dates of the birthday picker follow it. A file
// without it leaves them in the system's language.
inline constexpr std::string_view LocaleKey = "Locale";

// Speed buttons whose hint is the caption of their menu twin without "&", in the order
// they are set. Handlers shared by a button and its menu item rely on the two being equal.
struct HintTwin {
    std::string_view button;
    std::string_view menuItem;
};

inline constexpr std::array<HintTwin, 18> HintTwinTable{{
    {"sbInetEdit", "options_inet_edit"},
    {"sbEmailEdit", "options_email_edit"},
    {"sbPhoneEdit", "options_phone_edit"},
    {"bOpenFile", "file_open"},
    {"bSaveFile", "file_save"},
    {"bNewFile", "file_new"},
    {"bSearch", "movrik_search"},
    {"bSync", "movrik_sync_now"},
    {"bLib", "movrik_lib"},
    {"bReGroup", "movrik_regroup"},
    {"bPhoto_add", "options_photo_add"},
    {"bPhoto_chg", "options_photo_chg"},
    {"bPhoto_del", "options_photo_del"},
    {"bPhotoCopy2PHOTO", "options_photo_copy2PHOTOS"},
    {"bPhotoDel2PHOTO", "options_photo_del2PHOTOS"},
    {"bChange", "options_rename"},
    {"bDelete", "options_delete"},
    {"bNew", "options_new"},
}};

} // namespace movrik
