// Typing on a phone: a browser shows its on-screen keyboard only for a focused text field,
// and phone keyboards (and Chinese input methods) deliver words through the field's input
// events rather than key presses. While the game edits a name, a hidden field takes focus
// and hands what is committed in it to the game. A desktop keyboard's presses still go to
// the game directly (SDL takes them and keeps them out of this field).
(function () {
  var field = null;
  function make() {
    field = document.createElement("input");
    field.type = "text";
    field.id = "arena-text";
    field.autocomplete = "off";
    field.setAttribute("autocapitalize", "words");
    field.setAttribute("aria-label", arenaPageText.text("PageNameField", "Name"));
    field.setAttribute("style", "position:fixed;left:0;bottom:0;width:1px;height:1px;" +
      "opacity:0;border:0;padding:0;font-size:16px;pointer-events:none");
    document.body.appendChild(field);
    function commit() {
      if (field.value) Module.ccall("arena_text", null, ["string"], [field.value]);
      field.value = "";
    }
    field.addEventListener("input", function (e) { if (!e.isComposing) commit(); });
    field.addEventListener("compositionend", commit);
    // Phone keyboards delete and confirm through the field, not through key codes.
    field.addEventListener("beforeinput", function (e) {
      if (e.inputType === "deleteContentBackward" && !field.value) {
        e.preventDefault();
        Module.ccall("arena_key", null, ["string"], ["backspace"]);
      } else if (e.inputType === "insertLineBreak") {
        e.preventDefault();
        Module.ccall("arena_key", null, ["string"], ["enter"]);
      }
    });
  }
  Module.arenaKeyboard = function (show) {
    if (!field) make();
    if (show) {
      field.value = "";
      field.focus({ preventScroll: true });
    } else {
      field.blur();
    }
  };
})();
