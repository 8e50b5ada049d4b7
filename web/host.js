// The channel SDK's stand-in in a web page, answering the game as the desktop host does:
// the channel, the privacy address and the age text a moment after they are asked for, and a
// stand-in reward video (an overlay over the game) before the reward's callback. The page's
// address can name other answers: ?channel=huawei&pa=https://...&age=...
(function () {
  var query = new URLSearchParams(location.search);
  var options = {
    channel: query.get("channel") || "oppo",
    privacyUrl: query.get("pa") || "",
    ageText: query.get("age") || "适龄提示：本游戏适合8周岁以上用户",
    answerMs: 50, // never inside the call: answers come later, as on a phone
    rewardSeconds: Number(query.get("rewardSeconds")) || 3,
  };
  var objectName = "";
  var rewards = []; // records waiting, the first one playing
  var playing = false;

  function post(method, argument) {
    if (!objectName) {
      console.warn("arena host: nobody gave a name for " + method + ", answer dropped");
      return;
    }
    Module.ccall("arena_host_post", "number", ["string", "string", "string"],
      [objectName, method, argument]);
  }

  function answerLater(method, argument) {
    setTimeout(function () { post(method, argument); }, options.answerMs);
  }

  // A plain overlay with a countdown; closing it early gives no reward, as with a real video.
  function playNextReward() {
    if (playing || rewards.length === 0) return;
    playing = true;
    var box = document.createElement("div");
    box.id = "arena-reward-video";
    box.setAttribute("style", "position:fixed;inset:0;display:flex;flex-direction:column;" +
      "align-items:center;justify-content:center;background:rgba(10,14,24,0.92);color:#fff;" +
      "font:22px sans-serif;z-index:10;touch-action:none;user-select:none");
    var title = document.createElement("div");
    title.textContent = "奖励视频";
    title.style.fontSize = "34px";
    var caption = document.createElement("div");
    caption.textContent = "Reward video: watch to the end for the reward";
    var count = document.createElement("div");
    count.style.margin = "18px";
    var close = document.createElement("button");
    close.textContent = "✕";
    close.setAttribute("aria-label", "Close");
    close.setAttribute("style", "position:absolute;top:16px;right:16px;font:24px sans-serif;" +
      "background:none;color:#fff;border:1px solid #fff;border-radius:6px;padding:4px 12px");
    box.append(title, caption, count, close);
    document.body.appendChild(box);

    var left = options.rewardSeconds;
    function end(watched) {
      clearInterval(timer);
      box.remove();
      var record = rewards.shift();
      playing = false;
      if (watched) answerLater("RewardCallBack", record);
      else console.log("arena host: reward video closed early, no reward");
      playNextReward();
    }
    function tick() {
      count.textContent = left > 0 ? left + " s" : "";
      if (left <= 0) end(true);
      left--;
    }
    var timer = setInterval(tick, 1000);
    tick();
    close.addEventListener("click", function () { end(false); });
  }

  Module.arenaHost = {
    // The game's default privacy address, unless the page's address named one.
    configure: function (defaults) {
      if (!query.get("pa") && defaults.privacyUrl) options.privacyUrl = defaults.privacyUrl;
    },
    // True when the SDK has the method (with or without its one string).
    call: function (method, argument) {
      var has = argument !== null;
      if (method === "GetName" && has) {
        objectName = argument;
      } else if (method === "BtnClick" && has) {
        // The SDK answers one report: the one asking for the age-rating text.
        if (argument === "ChangeAgeText") answerLater("AgeTextCallBack", options.ageText);
      } else if (method === "ShowReward" && has) {
        rewards.push(argument);
        playNextReward();
      } else if (method === "ChangePlatform" && !has) {
        answerLater("PlatformChangeCallBack", options.channel);
      } else if (method === "ChangePA" && !has) {
        // Without an address of its own the game keeps its default one.
        if (options.privacyUrl) answerLater("PAChangeCallBack", options.privacyUrl);
      } else {
        return false;
      }
      return true;
    },
    options: options,
  };
})();
