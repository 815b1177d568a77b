// The asset packs in the page (web/pack_assets.py writes them, tools/packs/pack_plan.h says what
// each holds). As soon as this script runs, packs.json and the title's pack are fetched, beside
// the code's own download; before the game starts the title's files are put in /assets (every
// pack's, when the page plays a ?script=, which plays any screen at once). The others are fetched
// when the game asks for their files (Module.bwPacks.fetch, through web/page_packs.cpp; the title
// asks for the rest of the menus as it shows), each once, and retried while the network fails.
// Module.bwPacks.here says whether every file of a list is in /assets;
// Module.bwPacks.keepEveryPack() has the service worker store every pack for later;
// Module.bwPacks.states() how far each pack got.
(function() {
  var index = null;     // packs.json's packs: name -> {url, bytes, needs, files}
  var packOf = {};      // file name -> pack name
  var states = {};      // pack name -> "coming" | "here"
  var kRetryMs = 3000;
  var kFirstPack = "title";

  function withNeeds(names) {
    var all = {};
    names.forEach(function(name) {
      if (!index[name]) return;
      all[name] = true;
      index[name].needs.forEach(function(need) { all[need] = true; });
    });
    return Object.keys(all);
  }

  function packsOf(files) {
    var names = {};
    files.forEach(function(file) { if (packOf[file]) names[packOf[file]] = true; });
    return withNeeds(Object.keys(names));
  }

  function mount(name, buffer) {
    index[name].files.forEach(function(f) {
      FS.writeFile("/assets/" + f[0], new Uint8Array(buffer, f[1], f[2]));
    });
    states[name] = "here";
    if (Module.calledRun) Module.ccall("bwWebPackArrived", null, ["string"], [name]);
  }

  function fetched(url) {
    return fetch(url).then(function(response) {
      if (!response.ok) throw new Error(url + ": HTTP " + response.status);
      return response;
    });
  }

  // A pack's data, asked for again after kRetryMs while the network fails.
  function data(name) {
    return fetched(index[name].url)
        .then(function(response) { return response.arrayBuffer(); })
        .catch(function(error) {
          console.warn("web: pack " + name + " cannot be fetched (" + error + "); trying again");
          return new Promise(function(resolve) { setTimeout(resolve, kRetryMs); })
              .then(function() { return data(name); });
        });
  }

  function load(name) {
    if (states[name]) return Promise.resolve();
    states[name] = "coming";
    return data(name).then(function(buffer) { mount(name, buffer); });
  }

  function readIndex(packs) {
    index = packs.packs;
    Object.keys(index).forEach(function(name) {
      index[name].files.forEach(function(f) { packOf[f[0]] = name; });
    });
  }

  Module.bwPacks = {
    fetch: function(files) { packsOf(files).forEach(load); },
    here: function(files) {
      return packsOf(files).every(function(name) { return states[name] === "here"; });
    },
    // The service worker stores every pack it does not hold yet, for a visit without the network
    // (one fetched before the worker took over is among them). Asked once the worker is active,
    // which on a slow first visit may come after the first activity: it need not control the
    // page yet to take the message.
    keepEveryPack: function() {
      if (!("serviceWorker" in navigator) || !index) return;
      var urls = Object.keys(index).map(function(name) { return index[name].url; });
      navigator.serviceWorker.ready.then(function(registration) {
        registration.active.postMessage({keep: urls});
      });
    },
    states: function() { return Object.assign({}, states); },
    index: function() { return index; }
  };

  // The service worker keeps what is fetched for the next visit (web/sw.js). It is registered once
  // the game runs, so that its own downloads do not slow the title's on a first visit.
  Module.postRun = (Module.postRun || []).concat([function() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch(function(error) {
      console.warn("web: no service worker: " + error);
    });
  }]);

  // The index and the first pack's data come while the code downloads and compiles; the files go
  // in /assets once the file system is there, before the game starts.
  var script = new URLSearchParams(location.search).has("script");
  var firstData = fetched("packs.json")
      .then(function(response) { return response.json(); })
      .then(function(packs) {
        readIndex(packs);
        if (script) return null;
        states[kFirstPack] = "coming";
        return data(kFirstPack);
      });

  Module.preRun = (Module.preRun || []).concat([function() {
    Module.addRunDependency("asset packs");
    FS.mkdir("/assets");
    firstData
        .then(function(buffer) {
          if (script) return Promise.all(Object.keys(index).map(load));
          mount(kFirstPack, buffer);
        })
        .then(function() { Module.removeRunDependency("asset packs"); })
        .catch(function(error) { Module.brimwashFailed("the pictures cannot be fetched: " + error); });
  }]);
})();
