// The program's message box, titled «Зорвель» with its one button, and the live region that tells
// a screen reader what a press drew.

const dialog = () => document.getElementById("message");
let afterMessage = null;

// The modal message box with the focus on its button; Enter, Esc and the button close it, and
// `then` runs once it has closed. The box is described by `words` (what the picture shows and
// what the press read, the message last), so that a screen reader that reads the box hears the
// whole press, though the page under the box is hidden from it.
export function showMessage(text, words, then) {
  const box = dialog();
  document.getElementById("message-text").textContent = text;
  document.getElementById("message-words").textContent = words ?? "";
  box.setAttribute("aria-describedby", words ? "message-words" : "message-text");
  afterMessage = then;
  box.showModal();
  document.getElementById("message-ok").focus();
}

// A modal box keeps its keys whatever is tapped: a tap beside its button, on its text or its
// backdrop, gives the button the focus back, and Enter closes the box from anywhere in it.
export function keepKeys(box, button) {
  box.addEventListener("click", (event) => {
    if (event.target !== button) {
      button.focus();
    }
  });
  box.addEventListener("keydown", (event) => {
    if (event.key === "Enter" && event.target !== button) {
      event.preventDefault();
      box.close();
    }
  });
}

export function setUpMessageBox() {
  const box = dialog();
  const ok = document.getElementById("message-ok");
  ok.addEventListener("click", () => box.close());
  keepKeys(box, ok);
  box.addEventListener("close", () => {
    const then = afterMessage;
    afterMessage = null;
    // After the box has handed the focus back to where it was, so that `then` can move it.
    if (then) {
      setTimeout(then, 0);
    }
  });
}

// The live region holds the words at once, before a message box can open over the page; the
// same words twice get a no-break space that comes and goes, so that they are read again.
export function announce(text) {
  const live = document.getElementById("live");
  live.textContent = live.textContent === text ? `${text}\u00a0` : text;
}
