// The locale facts of the trace runner, from the JavaScript engine's Intl as the page takes them.
mergeInto(LibraryManager.library, {
  // Writes the decimal and group separators of the locale `name` ("ru_RU", "de_DE.UTF-8"; empty
  // for the environment's, LC_ALL, LC_NUMERIC or LANG) into the two buffers as UTF-8. The C and
  // POSIX locales, and any name Intl cannot take, write with a point and group with a comma.
  zorvel_locale_separators: function (name, decimal, group, room) {
    let wanted = UTF8ToString(name);
    if (wanted === "") {
      const env = process.env;
      wanted = env.LC_ALL || env.LC_NUMERIC || env.LANG || "C";
    }
    const tag = wanted.replace(/[.@].*$/, "").replace(/_/g, "-");
    let parts = [];
    if (tag !== "C" && tag !== "POSIX" && tag !== "") {
      try {
        parts = new Intl.NumberFormat(tag).formatToParts(1234567.5);
      } catch (error) {
        parts = [];
      }
    }
    const part = (type, fallback) => {
      const found = parts.find((p) => p.type === type);
      return found ? found.value : fallback;
    };
    stringToUTF8(part("decimal", "."), decimal, room);
    stringToUTF8(part("group", ","), group, room);
  },
});
