#include "tools/artgen/particles/particle_files.h"

#include <cstdio>
#include <functional>

#include "tools/artgen/particles/particle_textures.h"
#include "tools/artgen/particles/plist_writer.h"
#include "tools/artgen/file_names.h"

namespace artgen {
namespace {

// Colours that vary over the whole range: every confetti piece gets its own.
constexpr ParticleColour kAnyColour{0.6, 0.6, 0.6, 1};
constexpr ParticleColour kAnyColourVariance{0.4, 0.4, 0.4, 0};

// Completion bursts: the game removes them once they are over, so each has a short, finite
// emission. Effects a tool carries are endless (-1) and go with the tool.

// Repair: a burst of glowing golden stars that fall away.
EmitterConfig starBurst() {
  EmitterConfig c;
  c.maxParticles = 60;
  c.duration = 0.25;
  c.emissionRate = 240;
  c.particleLifespan = 1.4;
  c.particleLifespanVariance = 0.4;
  c.angle = 90;
  c.angleVariance = 180;
  c.speed = 320;
  c.speedVariance = 120;
  c.gravityy = -350;
  c.startParticleSize = 40;
  c.startParticleSizeVariance = 16;
  c.finishParticleSize = 10;
  c.finishParticleSizeVariance = 6;
  c.rotationStartVariance = 180;
  c.rotationEnd = 360;
  c.rotationEndVariance = 180;
  c.startColor = {1, 0.85, 0.3, 1};
  c.startColorVariance = {0, 0.15, 0.3, 0};
  c.finishColor = {1, 1, 1, 0};
  c.blendFuncDestination = kBlendAdditive;
  c.textureFileName = "particle_star.png";
  return c;
}

// Wash, racing and the menus: a shower of coloured paper that tumbles down.
EmitterConfig confettiBurst() {
  EmitterConfig c;
  c.maxParticles = 120;
  c.duration = 0.3;
  c.emissionRate = 400;
  c.particleLifespan = 2.0;
  c.particleLifespanVariance = 0.5;
  c.angle = 90;
  c.angleVariance = 70;
  c.speed = 450;
  c.speedVariance = 150;
  c.gravityy = -500;
  c.tangentialAccelVariance = 100;
  c.startParticleSize = 22;
  c.startParticleSizeVariance = 8;
  c.finishParticleSize = 18;
  c.finishParticleSizeVariance = 6;
  c.rotationStartVariance = 180;
  c.rotationEnd = 720;
  c.rotationEndVariance = 360;
  c.startColor = kAnyColour;
  c.startColorVariance = kAnyColourVariance;
  c.finishColor = {0.6, 0.6, 0.6, 0.3};
  c.finishColorVariance = kAnyColourVariance;
  c.textureFileName = "particle_confetti.png";
  return c;
}

// Jigsaw and tracing: a swirling ring of stars that spreads out and slows down.
EmitterConfig starRing() {
  EmitterConfig c;
  c.maxParticles = 70;
  c.duration = 0.15;
  c.emissionRate = 470;
  c.particleLifespan = 1.2;
  c.particleLifespanVariance = 0.2;
  c.angle = 0;
  c.angleVariance = 180;
  c.speed = 380;
  c.speedVariance = 40;
  c.radialAcceleration = -300;
  c.tangentialAcceleration = 120;
  c.startParticleSize = 36;
  c.startParticleSizeVariance = 10;
  c.finishParticleSize = 4;
  c.rotationStartVariance = 180;
  c.rotationEnd = 180;
  c.rotationEndVariance = 180;
  c.startColor = {1, 0.9, 0.4, 1};
  c.startColorVariance = {0, 0.1, 0.3, 0};
  c.finishColor = {1, 0.5, 0.9, 0};
  c.blendFuncDestination = kBlendAdditive;
  c.textureFileName = "particle_star.png";
  return c;
}

// Fuel and air: bubbles that puff out and float up.
EmitterConfig bubbleBurst() {
  EmitterConfig c;
  c.maxParticles = 50;
  c.duration = 0.3;
  c.emissionRate = 170;
  c.particleLifespan = 1.6;
  c.particleLifespanVariance = 0.4;
  c.angle = 90;
  c.angleVariance = 60;
  c.speed = 260;
  c.speedVariance = 80;
  c.gravityy = 120;
  c.startParticleSize = 40;
  c.startParticleSizeVariance = 20;
  c.finishParticleSize = 60;
  c.finishParticleSizeVariance = 20;
  c.startColor = {0.7, 0.9, 1, 1};
  c.startColorVariance = {0.3, 0.1, 0, 0};
  c.finishColor = {0.9, 0.95, 1, 0};
  c.textureFileName = "particle_bubble.png";
  return c;
}

// A phase done: a fountain of confetti from the bottom centre of the screen, up over it and
// tumbling back down.
EmitterConfig confettiFountain() {
  EmitterConfig c;
  c.maxParticles = 260;
  c.duration = 1.2;
  c.emissionRate = 216;
  c.particleLifespan = 3.0;
  c.particleLifespanVariance = 0.5;
  c.angle = 90;
  c.angleVariance = 22;
  c.speed = 950;
  c.speedVariance = 180;
  c.gravityy = -700;
  c.tangentialAccelVariance = 60;
  c.sourcePositionVariancex = 250;
  c.startParticleSize = 26;
  c.startParticleSizeVariance = 10;
  c.finishParticleSize = 20;
  c.finishParticleSizeVariance = 8;
  c.rotationStartVariance = 180;
  c.rotationEnd = 720;
  c.rotationEndVariance = 360;
  c.startColor = kAnyColour;
  c.startColorVariance = kAnyColourVariance;
  c.finishColor = {0.6, 0.6, 0.6, 0.2};
  c.finishColorVariance = kAnyColourVariance;
  c.textureFileName = "particle_confetti.png";
  return c;
}

// Soap bubbles drifting up from a scrubbing tool, left behind as the tool moves on.
EmitterConfig soapBubbles() {
  EmitterConfig c;
  c.maxParticles = 40;
  c.duration = -1;
  c.emissionRate = 24;
  c.particleLifespan = 1.6;
  c.particleLifespanVariance = 0.5;
  c.angle = 90;
  c.angleVariance = 70;
  c.speed = 70;
  c.speedVariance = 40;
  c.gravityy = 40;
  c.sourcePositionVariancex = 30;
  c.sourcePositionVariancey = 20;
  c.startParticleSize = 26;
  c.startParticleSizeVariance = 14;
  c.finishParticleSize = 40;
  c.finishParticleSizeVariance = 14;
  c.startColor = {1, 1, 1, 0.9};
  c.startColorVariance = {0.1, 0.1, 0.1, 0.1};
  c.finishColor = {0.9, 0.95, 1, 0};
  c.textureFileName = "particle_bubble.png";
  return c;
}

// The shower head's spray: drops falling steeply from a small head.
EmitterConfig showerSpray() {
  EmitterConfig c;
  c.maxParticles = 160;
  c.duration = -1;
  c.emissionRate = 140;
  c.particleLifespan = 0.9;
  c.particleLifespanVariance = 0.2;
  c.angle = 270;
  c.angleVariance = 12;
  c.speed = 420;
  c.speedVariance = 80;
  c.gravityy = -700;
  c.sourcePositionVariancex = 25;
  c.sourcePositionVariancey = 5;
  c.startParticleSize = 14;
  c.startParticleSizeVariance = 6;
  c.finishParticleSize = 10;
  c.finishParticleSizeVariance = 4;
  c.startColor = {0.75, 0.9, 1, 0.9};
  c.startColorVariance = {0.1, 0.05, 0, 0.1};
  c.finishColor = {0.6, 0.8, 1, 0.2};
  c.textureFileName = "particle_droplet.png";
  return c;
}

// A small splash of water under a mop, restarted again and again while it rubs.
EmitterConfig mopSplash() {
  EmitterConfig c;
  c.maxParticles = 30;
  c.duration = 0.15;
  c.emissionRate = 200;
  c.particleLifespan = 0.6;
  c.particleLifespanVariance = 0.15;
  c.angle = 90;
  c.angleVariance = 55;
  c.speed = 230;
  c.speedVariance = 80;
  c.gravityy = -900;
  c.sourcePositionVariancex = 15;
  c.sourcePositionVariancey = 3;
  c.startParticleSize = 16;
  c.startParticleSizeVariance = 6;
  c.finishParticleSize = 6;
  c.startColor = {0.7, 0.88, 1, 1};
  c.startColorVariance = {0.1, 0.05, 0, 0};
  c.finishColor = {0.7, 0.88, 1, 0};
  c.textureFileName = "particle_dot.png";
  return c;
}

// A cold mist blown to the left out of the spray tool's nozzle, spreading as it goes.
EmitterConfig icyMist() {
  EmitterConfig c;
  c.maxParticles = 120;
  c.duration = -1;
  c.emissionRate = 90;
  c.particleLifespan = 0.6;
  c.particleLifespanVariance = 0.15;
  c.angle = 180;
  c.angleVariance = 12;
  c.speed = 260;
  c.speedVariance = 60;
  c.startParticleSize = 10;
  c.startParticleSizeVariance = 4;
  c.finishParticleSize = 46;
  c.finishParticleSizeVariance = 12;
  c.startColor = {0.85, 0.95, 1, 0.85};
  c.startColorVariance = {0.1, 0.05, 0, 0.1};
  c.finishColor = {0.9, 0.97, 1, 0};
  c.textureFileName = "particle_dot.png";
  return c;
}

// Yellow sparks flying off a tool. The game shows this effect at a tenth of its size, so its
// sizes, speeds and gravity are ten times what they look like on the screen.
EmitterConfig yellowSparks() {
  EmitterConfig c;
  c.maxParticles = 200;
  c.duration = -1;
  c.emissionRate = 160;
  c.particleLifespan = 0.45;
  c.particleLifespanVariance = 0.2;
  c.angle = 90;
  c.angleVariance = 180;
  c.speed = 1800;
  c.speedVariance = 700;
  c.gravityy = -5000;
  c.sourcePositionVariancex = 10;
  c.sourcePositionVariancey = 10;
  c.startParticleSize = 90;
  c.startParticleSizeVariance = 40;
  c.finishParticleSize = 20;
  c.startColor = {1, 0.9, 0.3, 1};
  c.startColorVariance = {0, 0.1, 0.2, 0};
  c.finishColor = {1, 0.45, 0.05, 0};
  c.blendFuncDestination = kBlendAdditive;
  c.textureFileName = "particle_spark.png";
  return c;
}

// A stream poured from a can into a filler below it. The oil pour draws it with the file's own
// amber drop; the water pour draws it with "Greydot.png". The colour lives in those pictures, so
// the particles stay white. The stream ends just before the pouring can leaves (after 3 s).
EmitterConfig pourStream() {
  EmitterConfig c;
  c.maxParticles = 120;
  c.duration = 2.6;
  c.emissionRate = 45;
  c.particleLifespan = 0.9;
  c.particleLifespanVariance = 0.1;
  c.angle = 270;
  c.angleVariance = 4;
  c.speed = 120;
  c.speedVariance = 20;
  c.gravityy = -900;
  c.sourcePositionVariancex = 4;
  c.startParticleSize = 28;
  c.startParticleSizeVariance = 6;
  c.finishParticleSize = 18;
  c.finishParticleSizeVariance = 4;
  c.startColor = {1, 1, 1, 1};
  c.finishColor = {1, 1, 1, 0.6};
  c.textureFileName = "particle_oil.png";
  return c;
}

// A sparkle where a stroke of paint ends. The game shows it at a fifth of its size, so it is
// drawn five times larger than it looks.
EmitterConfig paintSparkleSmall() {
  EmitterConfig c;
  c.maxParticles = 40;
  c.duration = 0.2;
  c.emissionRate = 200;
  c.particleLifespan = 0.9;
  c.particleLifespanVariance = 0.3;
  c.angle = 90;
  c.angleVariance = 180;
  c.speed = 900;
  c.speedVariance = 300;
  c.gravityy = -800;
  c.startParticleSize = 200;
  c.startParticleSizeVariance = 60;
  c.finishParticleSize = 40;
  c.rotationStartVariance = 180;
  c.rotationEnd = 360;
  c.rotationEndVariance = 180;
  c.startColor = {1, 0.8, 0.3, 1};
  c.startColorVariance = {0, 0.2, 0.5, 0};
  c.finishColor = {1, 1, 1, 0};
  c.blendFuncDestination = kBlendAdditive;
  c.textureFileName = "particle_star.png";
  return c;
}

// The other sparkle where a stroke of paint ends, shown at half size. The game replaces its
// colours with fully varying ones, so the stars come out in every colour.
EmitterConfig paintSparkleLarge() {
  EmitterConfig c;
  c.maxParticles = 40;
  c.duration = 0.2;
  c.emissionRate = 200;
  c.particleLifespan = 1.0;
  c.particleLifespanVariance = 0.3;
  c.angle = 90;
  c.angleVariance = 180;
  c.speed = 360;
  c.speedVariance = 120;
  c.radialAcceleration = -200;
  c.startParticleSize = 70;
  c.startParticleSizeVariance = 24;
  c.finishParticleSize = 10;
  c.rotationStartVariance = 180;
  c.rotationEnd = 270;
  c.rotationEndVariance = 90;
  c.startColor = {0.5, 0.5, 1, 1};
  c.startColorVariance = {0.5, 0.5, 0, 0};
  c.finishColor = {1, 1, 1, 0};
  c.blendFuncDestination = kBlendAdditive;
  c.textureFileName = "particle_star.png";
  return c;
}

// The racing bomb: a ball of fire that bursts out, slows and rises as it cools to smoke. Its
// texture is also embedded in the file.
EmitterConfig bombBlast() {
  EmitterConfig c;
  c.maxParticles = 140;
  c.duration = 0.12;
  c.emissionRate = 1160;
  c.particleLifespan = 0.8;
  c.particleLifespanVariance = 0.3;
  c.angle = 90;
  c.angleVariance = 180;
  c.speed = 340;
  c.speedVariance = 160;
  c.gravityy = 60;
  c.radialAcceleration = -250;
  c.startParticleSize = 70;
  c.startParticleSizeVariance = 30;
  c.finishParticleSize = 130;
  c.finishParticleSizeVariance = 40;
  c.rotationStartVariance = 180;
  c.rotationEnd = 90;
  c.rotationEndVariance = 90;
  c.startColor = {1, 0.75, 0.2, 1};
  c.startColorVariance = {0, 0.2, 0.1, 0};
  c.finishColor = {0.35, 0.3, 0.3, 0};
  c.finishColorVariance = {0.1, 0.1, 0.1, 0};
  c.textureFileName = "particle_blast.png";
  c.textureImageData = particleTexturePng(c.textureFileName);
  return c;
}

struct ParticleFile {
  std::string fileName;
  std::function<EmitterConfig()> make;
};

const std::vector<ParticleFile>& files() {
  static const std::vector<ParticleFile> list = {
      {"ToolCompleteParti1.plist", starBurst},
      {"ToolCompleteParti4.plist", confettiBurst},
      {"ToolCompleteParti5.plist", starRing},
      {"ToolCompleteParti6.plist", bubbleBurst},
      {"PhaseComplete1.plist", confettiFountain},
      {"SoapBubble.plist", soapBubbles},
      {"shower_view1_particle.plist", showerSpray},
      {"Classroom_MopWaterParticle.plist", mopSplash},
      {"iceSpray.plist", icyMist},
      {"firework_02_yellow.plist", yellowSparks},
      {"p2_milkSpilles.plist", pourStream},
      {"ToolFinish_phase1.plist", paintSparkleSmall},
      {"ToolCompletion.plist", paintSparkleLarge},
      {"BombBlast.plist", bombBlast},
  };
  return list;
}

bool writeFile(const std::string& path, const void* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && ok;
}

void writeOrReport(const std::string& path, const void* data, size_t size) {
  if (size == 0 || !writeFile(path, data, size))
    std::fprintf(stderr, "artgen: could not write \"%s\"\n", path.c_str());
}

}  // namespace

const std::vector<std::string>& particleFileNames() {
  static const std::vector<std::string> names = fileNamesOf(files());
  return names;
}

const std::vector<std::string>& particleTextureFileNames() { return particleTextureNames(); }

void writeParticleFiles(const std::string& outDir) {
  for (const std::string& name : particleTextureNames()) {
    std::vector<unsigned char> png = particleTexturePng(name);
    writeOrReport(outDir + "/" + name, png.data(), png.size());
  }
  for (const ParticleFile& file : files()) {
    std::string plist = toPlist(file.make());
    writeOrReport(outDir + "/" + file.fileName, plist.data(), plist.size());
  }
}

}  // namespace artgen
