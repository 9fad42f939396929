/*
 * Holds the program's Bulgarian texts as UTF-8 tables and looks them up by id, run state or error
 * code. For state captions and error texts, the first call converts the whole table through
 * Utf8ToAnsi into a function-local static, and later calls only search that copy. Callers get
 * references into it, valid until the statics are destroyed at exit. A state or code without an
 * entry gives a reference to one shared empty string.
 */
#include "support/text/texts.h"

#include <array>
#include <map>

#include "support/text/text_codec.h"

namespace vantrel {
namespace {

constexpr std::array<const char*, static_cast<size_t>(TextId::Count)> kTextsUtf8 = {
    "Грешка",
    "Моля изчакайте докато актуализирането приключи...",
    "Моля не стартирайте сървъра!",
    "интернет адрес",
    "e-mail",
    "Нуждаете се от нова версия на актуализиращия модул!",
    "Моля обърнете се към екипа за поддръжка на програмата!",
    "Продуктите не се нуждаят от актуализиране!",
    "Актуализирането завърши успешно!",
    "Възникнали са грешки при актуализирането",
    "Предупреждение",
    "Информация",
    "Потвърди",
    "Да",
    "Не",
    "OK",
    "Отказ",
    "Прекръсни",
    "Повтори",
    "Пропусни",
    "Всички",
    "Не за всички",
    "Да за всички",
    "Помощ",
};

// The index is the run state, so order matters: state 4 picks the fifth entry. The entry for state
// 5 must keep its slot, or the captions of states 6 to 9 would move down by one.
constexpr std::array<const char*, 10> kStateCaptionsUtf8 = {
    "Извличане на информация за продуктите",
    "Зареждане на актуализиращата информация",
    "Стартиране на актуализирането",
    "Изтегляне на актуализацията",
    "Обработване на аткуализацията",
    "",
    "Актуализирането завърши успешно!",
    "Възникнали са грешки при актуализирането",
    "Актуализиране на базите",
    "Актуализирането е завършено",
};

// Code ranges that share one text are listed once per code.
const std::map<int, const char*>& ErrorTextsUtf8() {
  // The lambda lets the loops below fill the map before it becomes const; it runs once, on the
  // first call.
  static const std::map<int, const char*> texts = [] {
    std::map<int, const char*> t = {
        {1, "Не е намерен пътя до сървъра!"},
        {2, "Не е намерен сървъра!"},
        {3, "Не е намерена конфигурацията на сървъра!"},
        {6, "Системната база липсва!"},
        {7, "Системната база не може да бъде намерена!"},
        {10, "Грешка при конфигуриране на системната база!"},
        {11, "Системната база не може да бъде намерена!"},
        {12, "Възникнала е грешка при свързване със системната база!"},
        {13, "Възникнала е грешка при извличане на актуалните фирми!"},
        {101, "Възникнала е грешка при достъпа до актуализиращата конфигурация!"},
        {108, "Възникнала е грешка при обработването на актуализиращата конфигурация!"},
        {201, "Липсва адрес за сваляне на актуализацията!"},
        {301, "Възникнала е грешка при отваряне на актуализацията!"},
        {307, "Възникнала е грешка при проверка на подписа на актуализацията!"},
        {401, "Възникнала е грешка при актуализиране на базата!"},
        {402, "Базта за актуализиране не е намерена!"},
        {403, "Възникнала е грешка при свързване с базата!"},
        {404, "Възникнала е грешка при изпълнение на инициализиращите скриптове!"},
        {407, "Възникнала е грешка при изпълнение на финализиращите скриптове!"},
        {604, "Възникнала е грешка при зареждане на информацията за актуализиране!"},
        {605, "Липсва конфигурацията за аткуализиране!"},
        {606, "Възникнала е грешка при зареждане на информацията за актуализиране!"},
        {607, "Възникнала е грешка при достъпа до актуализиращата конфигурация!"},
    };
    // Both ends of each loop are included, so this one covers 102, 103, 104 and 105. Assignment
    // through t[code] replaces an entry already there, so a range must not reach a code listed
    // above; 101 and 108 lie just outside these two.
    for (int code = 102; code <= 105; ++code)
      t[code] = "Липсва системна информация от актуализиращата конфигурация!";
    for (int code = 106; code <= 107; ++code)
      t[code] = "Нуждаете се от нова версия на актуализиращия модул!\r\n"
                "Моля обърнете се към екипа за поддръжка на програмата!";
    for (int code = 302; code <= 304; ++code)
      t[code] = "Възникнала е грешка при извличане на актуализационните файлове!";
    for (int code = 305; code <= 306; ++code) t[code] = "Възникнала е грешка при актуализиране на файлове!";
    for (int code = 405; code <= 406; ++code) t[code] = "Възникнала е грешка при актуализиране на базата!";
    for (int code = 601; code <= 603; ++code)
      t[code] = "Възникнала е грешка при зареждане на актуализиращия файл!";
    return t;
  }();
  return texts;
}

// Lives at namespace scope because the lookups return references, and a local empty string would
// be gone when the caller reads it.
const std::string kEmpty;

}  // namespace

const std::string& Text(TextId id) {
  static const auto converted = [] {
    std::array<std::string, kTextsUtf8.size()> ansi;
    for (size_t i = 0; i < kTextsUtf8.size(); ++i) ansi[i] = Utf8ToAnsi(kTextsUtf8[i]);
    return ansi;
  }();
  return converted.at(static_cast<size_t>(id));
}

const std::string& StateCaption(int state) {
  static const auto converted = [] {
    std::array<std::string, kStateCaptionsUtf8.size()> ansi;
    for (size_t i = 0; i < kStateCaptionsUtf8.size(); ++i) ansi[i] = Utf8ToAnsi(kStateCaptionsUtf8[i]);
    return ansi;
  }();
  // The test runs on the signed value before the cast: -1 would turn into a huge index, and
  // operator[] does not check its range.
  if (state < 0 || state >= static_cast<int>(converted.size())) return kEmpty;
  return converted[static_cast<size_t>(state)];
}

const std::string& ErrorCodeText(int code) {
  static const auto converted = [] {
    std::map<int, std::string> ansi;
    // Codes are copied unchanged and only the texts are converted, so both maps have the same
    // keys.
    for (const auto& [c, text] : ErrorTextsUtf8()) ansi.emplace(c, Utf8ToAnsi(text));
    return ansi;
  }();
  auto it = converted.find(code);
  // Both branches are const std::string lvalues, so the result refers to the stored string; a
  // branch of another type would create a temporary and leave the caller a dangling reference.
  return it == converted.end() ? kEmpty : it->second;
}

}  // namespace vantrel
