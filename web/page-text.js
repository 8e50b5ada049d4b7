// The page's own words (the loading bar, the rotate prompt, the one-tab notice) in the game's
// language, from the game's own string tables copied beside the page (locale/*.json). The
// page picks as the game does on a first launch: `?lang=` in the address, else the language
// the game last spoke here, else the browser's languages (any Chinese one gives Chinese). Until
// a table arrives, and for English, the page shows the English written into it.
var arenaPageText = (function () {
  var kKept = "arena-language";
  var kLanguages = ["en", "zh-Hans"];
  var table = null;
  var english = {}; // data-text key -> the English the element was written with
  var put = {}; // data-text key -> what this script last put there

  function known(lang) { return kLanguages.indexOf(lang) >= 0; }

  function pick() {
    var asked = new URLSearchParams(location.search).get("lang");
    if (known(asked)) return asked;
    try {
      var kept = localStorage.getItem(kKept);
      if (known(kept)) return kept;
    } catch (e) {}
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    for (var i = 0; i < list.length; ++i) {
      var lang = String(list[i]).split(/[-_]/)[0].toLowerCase();
      if (lang === "zh") return "zh-Hans";
      if (lang === "en") return "en";
    }
    return "en";
  }

  /// The table's text for `key` with "{0}", "{1}"... filled in; `fallback` (English) without.
  function text(key, fallback, args) {
    var t = table && typeof table[key] === "string" ? table[key] : fallback;
    return String(t).replace(/\{(\d+)\}/g, function (m, n) {
      return args && n < args.length ? String(args[n]) : m;
    });
  }

  function apply() {
    var shown = document.querySelectorAll("[data-text]");
    for (var i = 0; i < shown.length; ++i) {
      var el = shown[i], key = el.getAttribute("data-text");
      if (!(key in english)) english[key] = el.textContent;
      // A text the page has written since (the download's progress) stays.
      else if (el.textContent !== put[key]) continue;
      el.textContent = put[key] = text(key, english[key]);
    }
    if (document.title && !("PageTitle" in english)) english.PageTitle = document.title;
    if ("PageTitle" in english) document.title = text("PageTitle", english.PageTitle);
  }

  function use(lang) {
    if (!known(lang)) return;
    document.documentElement.lang = lang;
    if (lang === "en") {
      table = null;
      apply();
      return;
    }
    fetch("locale/" + lang + ".json")
      .then(function (r) { return r.ok ? r.json() : null; })
      .then(function (t) {
        if (!t || document.documentElement.lang !== lang) return;
        table = t;
        apply();
      })
      .catch(function () {});
  }

  document.addEventListener("DOMContentLoaded", function () { use(pick()); });
  return {
    text: text,
    /// The game switched (or started) in `lang`: the page follows and remembers it.
    spoken: function (lang) {
      try { localStorage.setItem(kKept, lang); } catch (e) {}
      use(lang);
    },
  };
})();
