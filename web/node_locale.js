// The trace runner's way to the environment's locale for numbers, which only node's process
// object holds: the core's table (numbers/locale_table) gives its conventions.
mergeInto(LibraryManager.library, {
  // Writes the locale named by LC_ALL, LC_NUMERIC or LANG (the first set, as the desktop's Qt
  // takes it; "C" when none is) into the buffer as UTF-8.
  zorvel_environment_locale: function (name, room) {
    const env = process.env;
    stringToUTF8(env.LC_ALL || env.LC_NUMERIC || env.LANG || "C", name, room);
  },
});
